// SPDX-License-Identifier: MIT
// One key press as the Windows C runtime's _getch gives it: most keys are one
// code, while a function key, an arrow and the other keys with no character
// come as two, a prefix (0 or 0xE0) and then the key's own code, which _getch
// keeps for its next call.
#ifndef TAVIMOR_CONSOLE_KEY_CODES_H_
#define TAVIMOR_CONSOLE_KEY_CODES_H_

namespace console {

// True when `code`, the first _getch returned for a key press, says that a
// second code of the same key follows.
constexpr bool IsKeyPrefix(int code) { return code == 0 || code == 0xE0; }

// Reads one key press through `get_code` (as _getch): its first code and,
// after a prefix, the second one, so that none is left for the next reader.
// The second is taken only when `code_waiting` (as _kbhit) says it is
// there: a lone 0xE0 is a character of some code pages, and the read must
// not then wait for another key.
template <typename GetCode, typename CodeWaiting>
void ReadOneKey(GetCode get_code, CodeWaiting code_waiting) {
  if (IsKeyPrefix(get_code()) && code_waiting()) get_code();
}

}  // namespace console

#endif  // TAVIMOR_CONSOLE_KEY_CODES_H_
