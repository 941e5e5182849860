// SPDX-License-Identifier: MIT
#include "dialogue/options.h"

#include "dialogue/version.h"

namespace dialogue {

namespace {

constexpr std::string_view kHelp =
    "Usage: tavimor [-h | --help] [-V | --version]\n"
    "\n"
    "Tavimor is an interactive console calculator. It shows a menu of "
    "nineteen\n"
    "operations, reads the number of one and its operands from standard "
    "input,\n"
    "prints one line of result on standard output, then goes back to the menu\n"
    "on 9 and ends on any other number. A whole session can be piped in:\n"
    "\n"
    "  printf '4 10 4 8' | tavimor\n"
    "\n"
    "In a terminal it colours the window while it runs, and at the end it "
    "waits\n"
    "for one key pressed in that terminal, even when its input is piped in.\n"
    "The colours are left alone when NO_COLOR is set and not empty, or, on\n"
    "Unix, when TERM is unset, empty or dumb.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "Any other argument is an error: tavimor names it on standard error and\n"
    "exits with status 2. The manual: man tavimor\n";
constexpr std::string_view kVersion = "tavimor " TAVIMOR_VERSION "\n";

// The complaint about an argument: one of the two openings, the argument,
// the closing quote and the hint.
constexpr std::string_view kUnrecognizedOption =
    "tavimor: unrecognized option '";
constexpr std::string_view kUnexpectedArgument =
    "tavimor: unexpected argument '";
constexpr std::string_view kComplaintEnd =
    "'\nTry 'tavimor --help' for more information.\n";

struct Option {
  std::string_view name;
  Command command;
};

constexpr Option kOptions[] = {
    {"-h", Command::kHelp},
    {"--help", Command::kHelp},
    {"-V", Command::kVersion},
    {"--version", Command::kVersion},
};

constexpr std::string_view kEndOfOptions = "--";

constexpr char kHexDigits[] = "0123456789abcdef";

// Appends `argument` as the terminal may show it: a byte outside printable
// ASCII is written \xHH, so that no argument can send the terminal a control
// sequence.
void AppendShown(std::string& text, std::string_view argument) {
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte <= '~') {
      text += c;
    } else {
      text += "\\x";
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0xF];
    }
  }
}

Request Misuse(std::string_view opening, std::string_view argument) {
  std::string complaint{opening};
  AppendShown(complaint, argument);
  complaint += kComplaintEnd;
  return {Command::kMisuse, complaint};
}

// An option starts with '-'; "-" alone is an operand by custom (standard
// input), and so is everything after "--".
bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

}  // namespace

Request RequestFromArguments(int count, const char* const* arguments) {
  if (count == 0) return {Command::kDialogue, {}};
  const std::string_view first = arguments[0];
  if (first == kEndOfOptions) {
    if (count == 1) return {Command::kDialogue, {}};
    return Misuse(kUnexpectedArgument, arguments[1]);
  }
  for (const Option& option : kOptions) {
    if (first == option.name) return {option.command, {}};
  }
  return Misuse(IsOption(first) ? kUnrecognizedOption : kUnexpectedArgument,
                first);
}

std::string_view HelpText() { return kHelp; }

std::string_view VersionText() { return kVersion; }

}  // namespace dialogue
