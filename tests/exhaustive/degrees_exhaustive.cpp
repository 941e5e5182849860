// SPDX-License-Identifier: MIT
// Compares DegreesToRadians with the x87 long double recipe for every one of
// the 2^32 float bit patterns, on all hardware threads (or TAVIMOR_THREADS).
// Prints the count of differences, the first few of them and the time taken;
// exits 1 when any pattern differs, and 77 (skipped) where long double is not
// the x87 format.
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "exact/bits.h"
#include "operations/degrees.h"
#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/exhaustive/tally.h"
#include "tests/support/degrees_x87.h"

namespace {

#if TAVIMOR_HAVE_X87_LONG_DOUBLE

using exhaustive::kBlockSize;
using exhaustive::kPatterns;
using exhaustive::Tally;

void CheckBlock(Tally& tally, std::uint64_t block) {
  for (std::uint64_t i = 0; i < kBlockSize; ++i) {
    const auto bits = static_cast<std::uint32_t>(block * kBlockSize + i);
    const float degrees = exact::FloatFromBits(bits);
    const double ours = operations::DegreesToRadians(degrees);
    const double x87 = X87DegreesToRadians(degrees);
    if (exact::BitsOf(ours) != exact::BitsOf(x87)) {
      tally.Fault("float bits 0x%08" PRIx32 ": ours %a, x87 %a\n", bits, ours,
                  x87);
    }
  }
}

int CheckAllPatterns() {
  const unsigned thread_count = exhaustive::ThreadCount(1024);
  Tally tally;
  const double seconds = exhaustive::ForEachBlock(
      exhaustive::kBlocks, thread_count,
      [&tally](std::uint64_t block) { CheckBlock(tally, block); });
  std::printf("%" PRIu64 " of %" PRIu64
              " float patterns differ from x87 long double "
              "(%u threads, %.1f s)\n",
              tally.faults(), kPatterns, thread_count, seconds);
  return tally.faults() == 0 ? 0 : 1;
}

#else

constexpr int kSkipped = 77;

int CheckAllPatterns() {
  std::printf("skipped: long double is not the x87 format here\n");
  return kSkipped;
}

#endif

}  // namespace

int main() { return CheckAllPatterns(); }
