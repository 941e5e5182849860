// SPDX-License-Identifier: MIT
#include "dialogue/options.h"

#include "dialogue/version.h"

namespace dialogue {

namespace {

constexpr std::string_view kHelp =
    "Usage: tavimor [--no-wait] [--no-color] [-h | --help] [-V | --version]\n"
    "\n"
    "Tavimor is an interactive console calculator. It shows a menu of "
    "nineteen\n"
    "operations, reads the number of one and its operands from standard "
    "input,\n"
    "prints one line of result on standard output, then goes back to the menu\n"
    "on 9 and ends on any other number. A whole session can be piped in:\n"
    "\n"
    "  printf '4 10 4 8' | tavimor --no-wait\n"
    "\n"
    "In a terminal it colours the window while it runs, and at the end it "
    "waits\n"
    "for one key pressed in that terminal, even when its input is piped in.\n"
    "The colours are left alone when NO_COLOR is set and not empty, or, on\n"
    "Unix, when TERM is unset, empty or dumb.\n"
    "\n"
    "  --no-wait      end without waiting for a key\n"
    "  --no-color     leave the colours alone, as NO_COLOR does\n"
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

// What an option does: replaces the dialogue, or leaves a part of it out.
enum class Effect { kCommand, kNoWait, kNoColor };

struct Option {
  std::string_view name;
  Effect effect;
  Command command;  // for kCommand
};

constexpr Option kOptions[] = {
    {"-h", Effect::kCommand, Command::kHelp},
    {"--help", Effect::kCommand, Command::kHelp},
    {"-V", Effect::kCommand, Command::kVersion},
    {"--version", Effect::kCommand, Command::kVersion},
    {"--no-wait", Effect::kNoWait, Command::kDialogue},
    {"--no-color", Effect::kNoColor, Command::kDialogue},
};

constexpr std::string_view kEndOfOptions = "--";

constexpr char kHexDigits[] = "0123456789abcdef";

// The most bytes the complaint hands `write` at once.
constexpr std::size_t kComplaintPieceSize = 256;

Request Misuse(std::string_view opening, std::string_view argument) {
  Request request;
  request.command = Command::kMisuse;
  request.complaint_opening = opening;
  request.argument = argument;
  return request;
}

// An option starts with '-'; "-" alone is an operand by custom (standard
// input), and so is everything after "--".
bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

const Option* FindOption(std::string_view argument) {
  for (const Option& option : kOptions) {
    if (argument == option.name) return &option;
  }
  return nullptr;
}

// The complaint, put together in pieces of kComplaintPieceSize bytes.
struct ComplaintPieces {
  InPlaceFunction<bool(std::string_view bytes)> write;
  char piece[kComplaintPieceSize];
  std::size_t size = 0;
  bool failed = false;
};

void WritePiece(ComplaintPieces& pieces) {
  if (pieces.size > 0 && !pieces.failed) {
    pieces.failed = !pieces.write(std::string_view(pieces.piece, pieces.size));
  }
  pieces.size = 0;
}

void PutText(ComplaintPieces& pieces, std::string_view text) {
  for (const char c : text) {
    if (pieces.size == kComplaintPieceSize) WritePiece(pieces);
    pieces.piece[pieces.size++] = c;
  }
}

// Puts `argument` as the terminal may show it: a byte outside printable
// ASCII is written \xHH, so that no argument can send the terminal a control
// sequence.
void PutShown(ComplaintPieces& pieces, std::string_view argument) {
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte <= '~') {
      PutText(pieces, std::string_view(&c, 1));
    } else {
      const char shown[] = {'\\', 'x', kHexDigits[byte >> 4],
                            kHexDigits[byte & 0xF]};
      PutText(pieces, std::string_view(shown, sizeof shown));
    }
  }
}

}  // namespace

Request RequestFromArguments(int count, const char* const* arguments) {
  Request request;
  for (int i = 0; i < count; ++i) {
    const std::string_view argument = arguments[i];
    if (argument == kEndOfOptions) {
      if (i + 1 == count) return request;
      return Misuse(kUnexpectedArgument, arguments[i + 1]);
    }
    const Option* const option = FindOption(argument);
    if (option == nullptr) {
      return Misuse(
          IsOption(argument) ? kUnrecognizedOption : kUnexpectedArgument,
          argument);
    }
    switch (option->effect) {
      case Effect::kCommand:
        request.command = option->command;
        return request;
      case Effect::kNoWait:
        request.no_wait = true;
        break;
      case Effect::kNoColor:
        request.no_color = true;
        break;
    }
  }
  return request;
}

bool WriteComplaint(const Request& request,
                    InPlaceFunction<bool(std::string_view bytes)> write) {
  ComplaintPieces pieces{write, {}, 0, false};
  PutText(pieces, request.complaint_opening);
  PutShown(pieces, request.argument);
  PutText(pieces, kComplaintEnd);
  WritePiece(pieces);
  return !pieces.failed;
}

std::string_view HelpText() { return kHelp; }

std::string_view VersionText() { return kVersion; }

}  // namespace dialogue
