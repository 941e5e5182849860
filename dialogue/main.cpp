// SPDX-License-Identifier: MIT
// The program: the options, or the dialogue over the standard streams inside
// the console's colours, with a key press at the end (each left out when an
// option says so).
#include "console/console.h"
#include "console/standard_streams.h"
#include "dialogue/menu.h"
#include "dialogue/options.h"

namespace {

// Prints a text that takes the place of the dialogue; the exit status.
int PrintInstead(std::string_view text) {
  return console::WriteStandardOutput(text) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // argv[0] is the program's name; a program started with no arguments at
  // all has argc 0.
  const int count = argc > 0 ? argc - 1 : 0;
  const dialogue::Request request =
      dialogue::RequestFromArguments(count, argc > 0 ? argv + 1 : argv);
  switch (request.command) {
    case dialogue::Command::kHelp:
      return PrintInstead(dialogue::HelpText());
    case dialogue::Command::kVersion:
      return PrintInstead(dialogue::VersionText());
    case dialogue::Command::kMisuse:
      dialogue::WriteComplaint(request, console::WriteStandardError);
      return dialogue::kMisuseStatus;
    case dialogue::Command::kDialogue:
      break;
  }
  console::SetConsoleColours(request.no_color);
  dialogue::Dialogue dialogue{
      {console::ReadStandardInput, console::WriteStandardOutput}};
  dialogue::RunDialogue(dialogue);
  // A failed stream ends the program at once, with no key to wait for.
  if (dialogue.failed) return 1;
  if (!request.no_wait) console::WaitForKey();
  return 0;
}
