// SPDX-License-Identifier: MIT
// The command line: what the program does before, or instead of, the
// dialogue.
#ifndef TAVIMOR_DIALOGUE_OPTIONS_H_
#define TAVIMOR_DIALOGUE_OPTIONS_H_

#include <string>
#include <string_view>

namespace dialogue {

// What the arguments ask the program to do.
enum class Command {
  kDialogue,  // run the dialogue, as with no arguments
  kHelp,      // print the usage and end
  kVersion,   // print the version and end
  kMisuse,    // print the complaint on standard error and end with
              // kMisuseStatus
};

// The command, and for kMisuse the lines that say what was wrong.
struct Request {
  Command command;
  std::string complaint;
};

// The exit status after a misuse of the command line.
inline constexpr int kMisuseStatus = 2;

// Reads the arguments after the program's name; the first one decides:
// -h or --help, -V or --version, or "--", which ends the options and may be
// followed by nothing, since the program takes no operands. Any other
// argument is a misuse: an unrecognized option when it starts with '-' and
// is more than that, else (also after "--") an unexpected argument.
Request RequestFromArguments(int count, const char* const* arguments);

// The usage printed for -h and --help, ending in a line break.
std::string_view HelpText();

// The version line printed for -V and --version: "tavimor 1.6.1\n".
std::string_view VersionText();

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_OPTIONS_H_
