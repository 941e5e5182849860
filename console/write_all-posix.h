// SPDX-License-Identifier: MIT
// Writing a whole buffer to a file descriptor on POSIX systems, blocking or
// not.
#ifndef TAVIMOR_CONSOLE_WRITE_ALL_POSIX_H_
#define TAVIMOR_CONSOLE_WRITE_ALL_POSIX_H_

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

namespace console {

// True when the last call failed only because the descriptor is
// non-blocking and not ready; waiting is then the answer, not an error.
inline bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// Waits, as long as it takes, until `descriptor` is ready for `events`
// (POLLIN or POLLOUT); ready includes an error or a hang-up that the next
// read or write then reports. False when poll failed, with errno saying why.
// Async-signal-safe.
inline bool WaitUntilReady(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Writes all of `bytes` to `descriptor`, retrying after a signal and after a
// partial write, and waiting while a non-blocking descriptor is full. False
// on an error, with errno saying which. Async-signal-safe.
inline bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (count == 0) {
      // A device that takes nothing and says nothing: retrying would spin.
      errno = EIO;
      return false;
    } else if (errno == EINTR) {
      continue;
    } else if (!WouldBlock() || !WaitUntilReady(descriptor, POLLOUT)) {
      return false;
    }
  }
  return true;
}

}  // namespace console

#endif  // TAVIMOR_CONSOLE_WRITE_ALL_POSIX_H_
