// SPDX-License-Identifier: MIT
// The console services beside the two standard streams: the window's colours
// and the final key press. Both do nothing when there is no console.
#ifndef TAVIMOR_CONSOLE_CONSOLE_H_
#define TAVIMOR_CONSOLE_CONSOLE_H_

namespace console {

// Sets the console window's colours, text already on it included, unless the
// user turned them off (see ColoursTurnedOff): then the console is not
// touched at all. The console's own colours come back when the program ends.
void SetConsoleColours(bool off_on_command_line);

// Waits for one key press on the console keyboard, not on standard input;
// the key is not echoed and is discarded.
void WaitForKey();

}  // namespace console

#endif  // TAVIMOR_CONSOLE_CONSOLE_H_
