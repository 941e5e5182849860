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
#include "tests/support/degrees_x87.h"

namespace {

#if TAVIMOR_HAVE_X87_LONG_DOUBLE

using exhaustive::kBlockSize;
using exhaustive::kPatterns;
constexpr int kDifferencesShown = 10;

struct Tally {
  std::atomic<std::uint64_t> differences{0};
  std::mutex report;  // keeps the lines of differences whole
};

std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void ReportDifference(Tally& tally, std::uint32_t bits, double ours,
                      double x87) {
  const std::uint64_t seen = tally.differences.fetch_add(1);
  if (seen >= kDifferencesShown) return;
  const std::lock_guard<std::mutex> lock(tally.report);
  std::printf("float bits 0x%08" PRIx32 ": ours %a, x87 %a\n", bits, ours, x87);
}

void CheckBlock(Tally& tally, std::uint64_t block) {
  for (std::uint64_t i = 0; i < kBlockSize; ++i) {
    const auto bits = static_cast<std::uint32_t>(block * kBlockSize + i);
    float degrees;
    std::memcpy(&degrees, &bits, sizeof degrees);
    const double ours = operations::DegreesToRadians(degrees);
    const double x87 = X87DegreesToRadians(degrees);
    if (exact::BitsOf(ours) != exact::BitsOf(x87))
      ReportDifference(tally, bits, ours, x87);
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
              tally.differences.load(), kPatterns, thread_count, seconds);
  return tally.differences.load() == 0 ? 0 : 1;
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
