// SPDX-License-Identifier: MIT
// The command line: what the program does before, or instead of, the
// dialogue.
#ifndef TAVIMOR_DIALOGUE_OPTIONS_H_
#define TAVIMOR_DIALOGUE_OPTIONS_H_

#include <string_view>

#include "dialogue/in_place_function.h"

namespace dialogue {

// What the arguments ask the program to do.
enum class Command {
  kDialogue,  // run the dialogue, as with no arguments
  kHelp,      // print the usage and end
  kVersion,   // print the version and end
  kMisuse,    // print the complaint on standard error and end with
              // kMisuseStatus
};

// The command; for kDialogue what the options leave out, for kMisuse what
// the complaint says.
struct Request {
  Command command = Command::kDialogue;
  bool no_wait = false;   // --no-wait: no key wait at the end
  bool no_color = false;  // --no-color: the colours left alone
  // How the complaint opens, and the argument it names, as given.
  std::string_view complaint_opening;
  std::string_view argument;
};

// The exit status after a misuse of the command line.
inline constexpr int kMisuseStatus = 2;

// Reads the arguments after the program's name, in order: --no-wait and
// --no-color, in any order and number, and then -h or --help, -V or
// --version, which decide and end the reading, or "--", which ends the
// options and may be followed by nothing, since the program takes no
// operands. Any other argument is a misuse: an unrecognized option when it
// starts with '-' and is more than that, else (also after "--") an
// unexpected argument.
Request RequestFromArguments(int count, const char* const* arguments);

// Writes the complaint of a kMisuse request with `write`: one line that
// names the argument, every byte of it outside printable ASCII as \xHH,
// and a line with the hint. It goes out in pieces of a fixed size, one for
// any argument of usual length; false when a write failed.
bool WriteComplaint(const Request& request,
                    InPlaceFunction<bool(std::string_view bytes)> write);

// The usage printed for -h and --help, ending in a line break.
std::string_view HelpText();

// The version line printed for -V and --version: "tavimor 1.6.1\n".
std::string_view VersionText();

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_OPTIONS_H_
