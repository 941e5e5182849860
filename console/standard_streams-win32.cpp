// SPDX-License-Identifier: MIT
// Windows: standard input and output through the C runtime's descriptors 0
// and 1, left in their default text mode. That gives the platform's
// conventions for free: each "\n" goes out as CRLF, CRLF comes in as "\n" (the
// reader takes a lone CR as white space anyway), and a Ctrl-Z ends the input,
// which on a console is Ctrl-Z then Enter. A failure is said on standard
// error, once, before the dialogue stops.
#include <errno.h>
#include <io.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "console/standard_streams.h"
#include "console/stream_error.h"

namespace console {

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// _read and _write take an unsigned int count and return an int.
constexpr std::size_t kLargestTransfer = INT_MAX;

// Writes as much of `bytes` as one _write takes; its count, or -1.
int WriteSome(int descriptor, std::string_view bytes) {
  return _write(
      descriptor, bytes.data(),
      static_cast<unsigned>(std::min(bytes.size(), kLargestTransfer)));
}

// Says on standard error why the last call failed; errno is the reason. A
// failure to say it is left unsaid: there is nowhere else to say it.
void ReportError(std::string_view prefix) {
  char line[kStreamErrorLineSize];
  WriteStandardError(StreamErrorLine(prefix, std::strerror(errno), line));
}

}  // namespace

bool WriteStandardError(std::string_view bytes) {
  while (!bytes.empty()) {
    const int count = WriteSome(kStandardError, bytes);
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size) {
  const int count =
      _read(kStandardInput, buffer,
            static_cast<unsigned>(std::min(size, kLargestTransfer)));
  if (count >= 0) return count;
  ReportError(kReadErrorPrefix);
  return -1;
}

bool WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    // In text mode the count returned is of our bytes, not of the CRs added.
    const int count = WriteSome(kStandardOutput, bytes);
    if (count <= 0) {
      // A device that takes nothing and says nothing: retrying would spin.
      if (count == 0) errno = EIO;
      ReportError(kWriteErrorPrefix);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace console
