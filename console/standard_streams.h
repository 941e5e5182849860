// SPDX-License-Identifier: MIT
// The process's standard input, output and error as raw byte streams.
#ifndef TAVIMOR_CONSOLE_STANDARD_STREAMS_H_
#define TAVIMOR_CONSOLE_STANDARD_STREAMS_H_

#include <cstddef>
#include <string_view>

namespace console {

// Reads up to `size` bytes of standard input with one system read, waiting
// for at least one. Returns their count, 0 at the end of input, or -1 when
// the read failed.
std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size);

// Writes all of `bytes` to standard output; false when a write failed.
bool WriteStandardOutput(std::string_view bytes);

// Writes all of `bytes` to standard error; false when a write failed.
bool WriteStandardError(std::string_view bytes);

}  // namespace console

#endif  // TAVIMOR_CONSOLE_STANDARD_STREAMS_H_
