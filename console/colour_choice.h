// SPDX-License-Identifier: MIT
// The user's word on the colours, the same on every platform.
#ifndef TAVIMOR_CONSOLE_COLOUR_CHOICE_H_
#define TAVIMOR_CONSOLE_COLOUR_CHOICE_H_

#include <cstdlib>

namespace console {

// True when the user turned the colours off: on the command line
// (--no-color), or by the NO_COLOR convention, the variable set and not
// empty (https://no-color.org).
inline bool ColoursTurnedOff(bool off_on_command_line) {
  if (off_on_command_line) return true;
  const char* no_color = std::getenv("NO_COLOR");
  return no_color != nullptr && no_color[0] != '\0';
}

}  // namespace console

#endif  // TAVIMOR_CONSOLE_COLOUR_CHOICE_H_
