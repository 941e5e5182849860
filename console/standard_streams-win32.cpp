// Windows: standard input and output through the C runtime's descriptors 0
// and 1, left in their default text mode. That gives the platform's
// conventions for free: each "\n" goes out as CRLF, CRLF comes in as "\n" (the
// reader takes a lone CR as white space anyway), and a Ctrl-Z ends the input,
// which on a console is Ctrl-Z then Enter.
#include <io.h>

#include <algorithm>
#include <climits>

#include "console/standard_streams.h"

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

// _read and _write take an unsigned int count and return an int.
constexpr std::size_t kLargestTransfer = INT_MAX;

}  // namespace

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size) {
  const int count =
      _read(kStandardInput, buffer,
            static_cast<unsigned>(std::min(size, kLargestTransfer)));
  return count >= 0 ? count : -1;
}

bool WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    // In text mode the count returned is of our bytes, not of the CRs added.
    const int count =
        _write(kStandardOutput, bytes.data(),
               static_cast<unsigned>(std::min(bytes.size(), kLargestTransfer)));
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}
