#include <errno.h>
#include <unistd.h>

#include "console/standard_streams.h"
#include "console/write_all-posix.h"

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, size);
    if (count >= 0) return count;
    if (errno != EINTR) return -1;
  }
}

bool WriteStandardOutput(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes);
}
