// The program: the dialogue over the standard streams, inside the console's
// colours, with a key press at the end.
#include "console/console.h"
#include "console/standard_streams.h"
#include "dialogue/menu.h"

int main() {
  SetConsoleColours();
  Dialogue dialogue{{ReadStandardInput, WriteStandardOutput}};
  RunDialogue(dialogue);
  // A failed stream ends the program at once, with no key to wait for.
  if (dialogue.failed) return 1;
  WaitForKey();
  return 0;
}
