// SPDX-License-Identifier: MIT
// Compares both paths of RenderFixed, the exact integer one and the general
// one in big integers, with std::to_chars for every one of the 2^32 float bit
// patterns widened to double (NaNs aside), at 1, 2, 4 and 6 digits, on up to
// eight threads (or TAVIMOR_THREADS). Prints how many renderings took each
// path, the differences (the first few in full) and the time taken; exits 1
// when any rendering differs.
#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "dialogue/render.h"
#include "exact/bits.h"
#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/exhaustive/tally.h"
#include "tests/support/render_charconv.h"

namespace {

using exhaustive::kBlockSize;
using exhaustive::kPatterns;
constexpr unsigned kMaxThreads = 8;  // the machine is shared
constexpr int kDigits[] = {1, 2, 4, 6};

using exhaustive::Tally;

void ReportDifference(Tally& tally, std::uint32_t bits, int digits,
                      const char* ours, const char* ours_end,
                      const char* theirs, const char* theirs_end) {
  tally.Fault("float bits 0x%08" PRIx32
              ", %d digits: ours %.*s, "
              "to_chars %.*s\n",
              bits, digits, static_cast<int>(ours_end - ours), ours,
              static_cast<int>(theirs_end - theirs), theirs);
}

// Checks one block; returns how many renderings took the integer path.
std::uint64_t CheckBlock(Tally& tally, std::uint64_t block) {
  char ours[dialogue::kMaxRenderedLength];
  char theirs[dialogue::kMaxRenderedLength];
  std::uint64_t checked = 0;
  for (std::uint64_t i = 0; i < kBlockSize; ++i) {
    const auto bits = static_cast<std::uint32_t>(block * kBlockSize + i);
    const float value = exact::FloatFromBits(bits);
    if (std::isnan(value)) continue;  // "-nan" whatever to_chars says
    for (const int digits : kDigits) {
      const char* ours_end = nullptr;
      if (dialogue::TakesIntegerPath(value, digits)) {
        ours_end = dialogue::RenderFixed(ours, value, digits);
        ++checked;
      } else {
        ours_end = dialogue::RenderFixedByBigIntegers(ours, value, digits);
      }
      const char* theirs_end = RenderFixedByCharconv(theirs, value, digits);
      if (ours_end - ours != theirs_end - theirs ||
          std::memcmp(ours, theirs,
                      static_cast<std::size_t>(ours_end - ours)) != 0) {
        ReportDifference(tally, bits, digits, ours, ours_end, theirs,
                         theirs_end);
      }
    }
  }
  return checked;
}

}  // namespace

int main() {
  const unsigned thread_count = exhaustive::ThreadCount(kMaxThreads);
  Tally tally;
  std::atomic<std::uint64_t> integer_path{0};
  const double seconds = exhaustive::ForEachBlock(
      exhaustive::kBlocks, thread_count, [&](std::uint64_t block) {
        integer_path.fetch_add(CheckBlock(tally, block));
      });
  std::printf("%" PRIu64 " renderings of the %" PRIu64
              " float patterns at 1, 2, 4 and 6 digits took the integer path, "
              "the rest of the non-NaN ones the general path; "
              "%" PRIu64 " differ from std::to_chars (%u threads, %.1f s)\n",
              integer_path.load(), kPatterns, tally.faults(), thread_count,
              seconds);
  return tally.faults() == 0 ? 0 : 1;
}
