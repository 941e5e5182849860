// Runs the whole dialogue over arbitrary input bytes. Besides crashes and
// undefined behaviour (built with the sanitizers), it checks that the
// dialogue ends, and that its output does not depend on how the input is cut
// into reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue/menu.h"

namespace {

std::string Run(std::string_view input, std::size_t chunk) {
  std::size_t position = 0;
  std::string output;
  Dialogue dialogue;
  dialogue.streams = {[&](char* buffer, std::size_t size) {
                        const std::size_t count =
                            std::min({size, chunk, input.size() - position});
                        input.copy(buffer, count, position);
                        position += count;
                        return static_cast<std::ptrdiff_t>(count);
                      },
                      [&](std::string_view bytes) {
                        output += bytes;
                        return true;
                      }};
  RunDialogue(dialogue);
  return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string whole = Run(input, input.size() + 1);
  if (Run(input, 1) != whole) std::abort();
  if (Run(input, 7) != whole) std::abort();
  return 0;
}
