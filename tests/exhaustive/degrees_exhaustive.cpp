// SPDX-License-Identifier: MIT
// Compares DegreesToRadians, and its exact path alone, with the x87 long
// double recipe for every one of the 2^32 float bit patterns, on all hardware
// threads (or TAVIMOR_THREADS), and counts the angles its fast path leaves to
// the exact path. Prints the count of differences, the first few of them, the
// count left to the exact path and the time taken; exits 1 when any pattern
// differs or more angles than expected were left to the exact path, and 77
// (skipped) where long double is not the x87 format.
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

// The angles the fast path may leave to the exact path: those where a step's
// high part is a power of two. None of the 2^32 patterns is one.
constexpr std::uint64_t kExactPathAtMost = 0;

void CheckPattern(Tally& tally, std::uint32_t bits) {
  const float degrees = exact::FloatFromBits(bits);
  const double x87 = X87DegreesToRadians(degrees);
  const double ours = operations::DegreesToRadians(degrees);
  if (exact::BitsOf(ours) != exact::BitsOf(x87)) {
    tally.Fault("float bits 0x%08" PRIx32 ": ours %a, x87 %a\n", bits, ours,
                x87);
  }
  // Zeros, infinities and NaNs take neither path.
  if (degrees == 0 || exact::IsFloatInfOrNan(degrees)) return;
  const double exact_path = operations::DegreesToRadiansExact(degrees);
  if (exact::BitsOf(exact_path) != exact::BitsOf(x87)) {
    tally.Fault("float bits 0x%08" PRIx32 ": exact path %a, x87 %a\n", bits,
                exact_path, x87);
  }
}

// Checks the block's patterns; returns how many the fast path left to the
// exact path.
std::uint64_t CheckBlock(Tally& tally, std::uint64_t block) {
  std::uint64_t left = 0;
  for (std::uint64_t i = 0; i < kBlockSize; ++i) {
    const auto bits = static_cast<std::uint32_t>(block * kBlockSize + i);
    CheckPattern(tally, bits);
    const float degrees = exact::FloatFromBits(bits);
    double radians;
    if (degrees != 0 && !exact::IsFloatInfOrNan(degrees) &&
        !operations::DegreesToRadiansFast(degrees, radians)) {
      ++left;
    }
  }
  return left;
}

int CheckAllPatterns() {
  const unsigned thread_count = exhaustive::ThreadCount(1024);
  Tally tally;
  std::atomic<std::uint64_t> left{0};
  const double seconds = exhaustive::ForEachBlock(
      exhaustive::kBlocks, thread_count, [&tally, &left](std::uint64_t block) {
        left += CheckBlock(tally, block);
      });
  std::printf("%" PRIu64 " of %" PRIu64
              " float patterns differ from x87 long double "
              "(%u threads, %.1f s)\n",
              tally.faults(), kPatterns, thread_count, seconds);
  std::printf("%" PRIu64
              " of them left to the exact path by the fast path "
              "(at most %" PRIu64 " expected)\n",
              left.load(), kExactPathAtMost);
  return tally.faults() == 0 && left.load() <= kExactPathAtMost ? 0 : 1;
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
