// The process's standard input and output as raw byte streams.
#ifndef TAVIMOR_CONSOLE_STANDARD_STREAMS_H_
#define TAVIMOR_CONSOLE_STANDARD_STREAMS_H_

#include <cstddef>
#include <string_view>

/// Reads up to `size` bytes of standard input with one system read, waiting
/// for at least one. Returns 0 at the end of input or on a read error.
std::size_t ReadStandardInput(char* buffer, std::size_t size);

/// Writes all of `bytes` to standard output; gives up silently when the
/// output is closed.
void WriteStandardOutput(std::string_view bytes);

#endif  // TAVIMOR_CONSOLE_STANDARD_STREAMS_H_
