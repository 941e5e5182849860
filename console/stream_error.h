// SPDX-License-Identifier: MIT
// The line that says why a standard stream failed, the same on every
// platform.
#ifndef TAVIMOR_CONSOLE_STREAM_ERROR_H_
#define TAVIMOR_CONSOLE_STREAM_ERROR_H_

#include <string>
#include <string_view>

namespace console {

// What the line says before the reason, for each direction.
inline constexpr std::string_view kReadErrorPrefix = "tavimor: read error: ";
inline constexpr std::string_view kWriteErrorPrefix = "tavimor: write error: ";

// The whole line for standard error: `prefix`, then `reason` (the system's
// description of the error), then a line break.
inline std::string StreamErrorLine(std::string_view prefix,
                                   std::string_view reason) {
  std::string line{prefix};
  line += reason;
  line += '\n';
  return line;
}

}  // namespace console

#endif  // TAVIMOR_CONSOLE_STREAM_ERROR_H_
