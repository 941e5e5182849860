// SPDX-License-Identifier: MIT
// Prints every one of the 2^32 float bit patterns shortest (std::to_chars)
// and reads it back through ReadReal, over a stream that hands the texts
// over in full reads, so numbers are split across read boundaries too. Each
// finite float must come back with the same bits, -0 included; the texts of
// infinities and NaNs ("inf", "-nan", ...) must be refused, and the
// shortest decimals past the largest float must read as infinities. Runs on
// up to eight threads (or TAVIMOR_THREADS); prints the count of faults, the
// first few of them and the time taken, and exits 1 when there is any.
#include <atomic>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>

#include "dialogue/dialogue.h"
#include "dialogue/number_parse.h"
#include "exact/bits.h"
#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/exhaustive/tally.h"

namespace {

using exhaustive::kBlockSize;
using exhaustive::kPatterns;
constexpr unsigned kMostThreads = 8;
// "-1.17549435e-38" and a line break, with room to spare.
constexpr std::size_t kLongestLine = 32;

using exhaustive::Tally;

bool IsFinite(std::uint32_t bits) {
  return (bits & 0x7f800000u) != 0x7f800000u;
}

void ReportFault(Tally& tally, std::uint32_t bits, const char* what) {
  tally.Fault("float bits 0x%08" PRIx32 ": %s\n", bits, what);
}

// The patterns of one block still to be written, as the stream's input.
struct BlockText {
  std::uint64_t next;
  std::uint64_t end;
};

// Fills `buffer` with whole lines, the shortest text of one finite float a
// line; 0 once the block is written.
std::ptrdiff_t WriteLines(BlockText& text, char* buffer, std::size_t size) {
  std::size_t used = 0;
  while (text.next < text.end && size - used >= kLongestLine) {
    const auto bits = static_cast<std::uint32_t>(text.next++);
    if (!IsFinite(bits)) continue;
    used = static_cast<std::size_t>(
        std::to_chars(buffer + used, buffer + size, exact::FloatFromBits(bits))
            .ptr -
        buffer);
    buffer[used++] = '\n';
  }
  return static_cast<std::ptrdiff_t>(used);
}

// The texts of infinities and NaNs are words, which are no numbers here.
void CheckRefused(Tally& tally, std::uint32_t bits) {
  char text[kLongestLine];
  const auto written =
      std::to_chars(text, text + sizeof text, exact::FloatFromBits(bits));
  const std::string_view printed(text, written.ptr - text);
  if (dialogue::ParseReal(printed).status !=
      dialogue::ParseStatus::kNotANumber) {
    ReportFault(tally, bits, "its text reads as a number");
  }
}

void CheckBlock(Tally& tally, std::uint64_t first) {
  BlockText text{first, first + kBlockSize};
  bool printed = false;
  dialogue::Dialogue dialogue{{[&text](char* buffer, std::size_t size) {
                                 return WriteLines(text, buffer, size);
                               },
                               [&printed](std::string_view) {
                                 printed = true;
                                 return true;
                               }}};
  for (std::uint64_t i = first; i < first + kBlockSize; ++i) {
    const auto bits = static_cast<std::uint32_t>(i);
    if (!IsFinite(bits)) {
      CheckRefused(tally, bits);
      continue;
    }
    const std::optional<float> read = dialogue::ReadReal(dialogue);
    if (!read) {
      ReportFault(tally, bits, "the input ended before it");
      return;
    }
    if (exact::FloatBitsOf(*read) != bits)
      ReportFault(tally, bits, "read back wrong");
  }
  if (dialogue::ReadReal(dialogue) || printed) {
    ReportFault(tally, static_cast<std::uint32_t>(first),
                "its block left input over or printed a message");
  }
}

// The shortest decimals above the midpoint between the largest float and
// the next power of two read as infinities, just below it as the largest.
void CheckTheEdgeOfTheRange(Tally& tally) {
  const float inf = std::numeric_limits<float>::infinity();
  const float largest = std::numeric_limits<float>::max();
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"3.4028236e38", inf},
      {"-3.4028236e38", -inf},
      {"3.40282356e38", largest},
      {"-3.40282356e38", -largest},
  };
  for (const auto& c : cases) {
    if (exact::FloatBitsOf(dialogue::ParseReal(c.text).value) !=
        exact::FloatBitsOf(c.value)) {
      ReportFault(tally, exact::FloatBitsOf(c.value), c.text);
    }
  }
}

int CheckAllPatterns() {
  const unsigned thread_count = exhaustive::ThreadCount(kMostThreads);
  Tally tally;
  CheckTheEdgeOfTheRange(tally);
  const double seconds = exhaustive::ForEachBlock(
      exhaustive::kBlocks, thread_count,
      [&tally](std::uint64_t block) { CheckBlock(tally, block * kBlockSize); });
  std::printf("%" PRIu64 " faults in reading back %" PRIu64
              " float patterns (%u threads, %.1f s)\n",
              tally.faults(), kPatterns, thread_count, seconds);
  return tally.faults() == 0 ? 0 : 1;
}

}  // namespace

int main() { return CheckAllPatterns(); }
