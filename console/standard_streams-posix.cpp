// SPDX-License-Identifier: MIT
// POSIX: standard input and output through descriptors 0 and 1, as they are
// given. A non-blocking descriptor is waited on with poll, never changed, as
// its flags are shared with whoever else holds it. A failure is said on
// standard error, once, before the dialogue stops.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "console/standard_streams.h"
#include "console/stream_error.h"
#include "console/write_all-posix.h"

namespace console {

namespace {

// Says on standard error why the last call failed; errno is the reason. A
// failure to say it is left unsaid: there is nowhere else to say it.
void ReportError(std::string_view prefix) {
  char line[kStreamErrorLineSize];
  WriteStandardError(StreamErrorLine(prefix, std::strerror(errno), line));
}

}  // namespace

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, size);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    if (WouldBlock() && WaitUntilReady(STDIN_FILENO, POLLIN)) continue;
    ReportError(kReadErrorPrefix);
    return -1;
  }
}

bool WriteStandardError(std::string_view bytes) {
  return WriteAll(STDERR_FILENO, bytes);
}

bool WriteStandardOutput(std::string_view bytes) {
  if (WriteAll(STDOUT_FILENO, bytes)) return true;
  ReportError(kWriteErrorPrefix);
  return false;
}

}  // namespace console
