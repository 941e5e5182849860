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
    "Other arguments are ignored. The manual: man tavimor\n";
constexpr std::string_view kVersion = "tavimor " TAVIMOR_VERSION "\n";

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

}  // namespace

Command CommandFromArguments(int count, const char* const* arguments) {
  for (int i = 0; i < count; ++i) {
    const std::string_view argument = arguments[i];
    if (argument == kEndOfOptions) break;
    for (const Option& option : kOptions) {
      if (argument == option.name) return option.command;
    }
  }
  return Command::kDialogue;
}

std::string_view HelpText() { return kHelp; }

std::string_view VersionText() { return kVersion; }

}  // namespace dialogue
