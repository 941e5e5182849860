// SPDX-License-Identifier: MIT
// Runs the whole dialogue over arbitrary input bytes. Besides crashes and
// undefined behaviour (built with the sanitizers), it checks that the
// dialogue ends, that its output does not depend on how the input is cut
// into reads, and that the readers' work stays within their bound of
// dialogue::kLooksPerInputByte looks per byte read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue/menu.h"
#include "tests/support/counted_looks.h"

namespace {

// libFuzzer takes every nonzero byte of this section for a feature of the
// input, as it does with code coverage. One byte for each size class of the
// input read (powers of two) and each quarter of a look per byte: an input
// that makes the readers work harder than any other of its size is kept and
// bred further. That leads the search towards the inputs that would break
// the bound, where coverage alone gives no lead.
constexpr std::size_t kSizeClasses = 18;  // up to 64 KiB and more
constexpr std::size_t kWorkSteps = 4 * dialogue::kLooksPerInputByte + 1;
__attribute__((used, section("__libfuzzer_extra_counters")))
std::uint8_t work_reached[kSizeClasses][kWorkSteps];

void CountWork(std::uint64_t looks, std::size_t read) {
  if (read == 0) return;
  std::size_t size_class = 0;
  while (size_class + 1 < kSizeClasses && (read >> (size_class + 1)) != 0) {
    ++size_class;
  }
  const std::uint64_t step =
      std::min<std::uint64_t>(looks * 4 / read, kWorkSteps - 1);
  work_reached[size_class][step] = 1;
}

// Runs the dialogue over `input` handed over `chunk` bytes a read; aborts
// when its readers did more work than their bound allows.
std::string Run(std::string_view input, std::size_t chunk) {
  std::size_t position = 0;
  std::string output;
  dialogue::TakeCountedLooks();  // from 0
  dialogue::Dialogue dialogue;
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
  const std::uint64_t looks = dialogue::TakeCountedLooks();
  CountWork(looks, position);
  if (looks > dialogue::kLooksPerInputByte * position) {
    std::fprintf(stderr, "readers looked %llu times at %zu bytes\n",
                 static_cast<unsigned long long>(looks), position);
    std::abort();
  }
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
