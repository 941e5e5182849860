// SPDX-License-Identifier: MIT
// The line that says why a standard stream failed, the same on every
// platform.
#ifndef TAVIMOR_CONSOLE_STREAM_ERROR_H_
#define TAVIMOR_CONSOLE_STREAM_ERROR_H_

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace console {

// What the line says before the reason, for each direction.
inline constexpr std::string_view kReadErrorPrefix = "tavimor: read error: ";
inline constexpr std::string_view kWriteErrorPrefix = "tavimor: write error: ";

// The room for the whole line: the system's descriptions of an error are far
// shorter, and a longer one is cut to fit.
inline constexpr std::size_t kStreamErrorLineSize = 256;

// The whole line for standard error, put in `line`: `prefix`, then `reason`
// (the system's description of the error), then a line break.
inline std::string_view StreamErrorLine(std::string_view prefix,
                                        std::string_view reason,
                                        char (&line)[kStreamErrorLineSize]) {
  const std::size_t room = kStreamErrorLineSize - prefix.size() - 1;
  char* end = std::copy(prefix.begin(), prefix.end(), line);
  end = std::copy_n(reason.begin(), std::min(reason.size(), room), end);
  *end++ = '\n';
  return std::string_view(line, static_cast<std::size_t>(end - line));
}

}  // namespace console

#endif  // TAVIMOR_CONSOLE_STREAM_ERROR_H_
