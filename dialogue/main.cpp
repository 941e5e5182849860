// SPDX-License-Identifier: MIT
// The program: the options, or the dialogue over the standard streams inside
// the console's colours, with a key press at the end.
#include "console/console.h"
#include "console/standard_streams.h"
#include "dialogue/menu.h"
#include "dialogue/options.h"

namespace {

// Prints a text that takes the place of the dialogue; the exit status.
int PrintInstead(std::string_view text) {
  return WriteStandardOutput(text) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // argv[0] is the program's name; a program started with no arguments at
  // all has argc 0.
  const int count = argc > 0 ? argc - 1 : 0;
  const Request request =
      RequestFromArguments(count, argc > 0 ? argv + 1 : argv);
  switch (request.command) {
    case Command::kHelp:
      return PrintInstead(HelpText());
    case Command::kVersion:
      return PrintInstead(VersionText());
    case Command::kMisuse:
      WriteStandardError(request.complaint);
      return kMisuseStatus;
    case Command::kDialogue:
      break;
  }
  SetConsoleColours();
  Dialogue dialogue{{ReadStandardInput, WriteStandardOutput}};
  RunDialogue(dialogue);
  // A failed stream ends the program at once, with no key to wait for.
  if (dialogue.failed) return 1;
  WaitForKey();
  return 0;
}
