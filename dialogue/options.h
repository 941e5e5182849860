// SPDX-License-Identifier: MIT
// The command line: what the program does before, or instead of, the
// dialogue.
#ifndef TAVIMOR_DIALOGUE_OPTIONS_H_
#define TAVIMOR_DIALOGUE_OPTIONS_H_

#include <string_view>

namespace dialogue {

// What the arguments ask the program to do.
enum class Command {
  kDialogue,  // run the dialogue, as with no arguments
  kHelp,      // print the usage and end
  kVersion,   // print the version and end
};

// Picks the command from the arguments after the program's name: the first
// of -h, --help, -V, --version decides; "--" ends the options; every other
// argument is ignored.
Command CommandFromArguments(int count, const char* const* arguments);

// The usage printed for -h and --help, ending in a line break.
std::string_view HelpText();

// The version line printed for -V and --version: "tavimor 1.6.1\n".
std::string_view VersionText();

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_OPTIONS_H_
