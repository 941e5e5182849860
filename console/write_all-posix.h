// Writing a whole buffer to a file descriptor on POSIX systems.
#ifndef TAVIMOR_CONSOLE_WRITE_ALL_POSIX_H_
#define TAVIMOR_CONSOLE_WRITE_ALL_POSIX_H_

#include <errno.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

/// Writes all of `bytes` to `descriptor`, retrying after a signal and after a
/// partial write; false on an error. Async-signal-safe.
inline bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

#endif  // TAVIMOR_CONSOLE_WRITE_ALL_POSIX_H_
