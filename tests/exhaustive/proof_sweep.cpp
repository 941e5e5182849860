// SPDX-License-Identifier: MIT
// The proof: sweeps our ten rows (seven functions of every float pattern
// widened to double, and sin, cos and tan of every pattern converted from
// degrees) and compares each row's digest with the committed digest of
// MPFR's correctly rounded results. Equal digests mean equal results, so a
// run that passes shows every result correctly rounded, with no MPFR.
//
// With no argument it sweeps all 2^32 patterns and checks both the full and
// the strided digests; with --strided it sweeps only the patterns InStride
// takes, for machines too slow for the whole (an emulator). Runs on all
// hardware threads, or on TAVIMOR_THREADS. Prints each row's digest, the
// committed one and the CPU time the row took; exits 1 naming every row that
// differs, 2 on a bad command line.
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "exact/bits.h"
#include "operations/degrees.h"
#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/exhaustive/proven_digests.h"
#include "tests/exhaustive/row_digest.h"
#include "tests/support/tested_functions.h"

namespace exhaustive {
namespace {

using Clock = std::chrono::steady_clock;

// What a sweep finds for each row, and the time each part took on all
// threads together.
struct Sweep {
  bool strided_only = false;
  std::array<BlockDigests, kRowCount> all;
  std::array<BlockDigests, kRowCount> strided;
  std::array<std::atomic<std::uint64_t>, kRowCount> nanoseconds{};
  std::atomic<std::uint64_t> conversion_nanoseconds{0};
};

// One thread's arguments for one block: the patterns it sweeps, widened and
// converted from degrees.
struct Arguments {
  std::vector<std::uint32_t> bits;
  std::vector<double> radians;
  std::vector<double> degrees;
};

std::uint64_t NanosecondsSince(Clock::time_point start) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start)
          .count());
}

void FillArguments(std::uint64_t block, const Sweep& sweep,
                   Arguments& arguments) {
  const std::uint64_t step = sweep.strided_only ? kStride : 1;
  arguments.bits.clear();
  arguments.radians.clear();
  for (std::uint64_t i = 0; i < kBlockSize; i += step) {
    const auto bits = static_cast<std::uint32_t>(block * kBlockSize + i);
    arguments.bits.push_back(bits);
    arguments.radians.push_back(exact::FloatFromBits(bits));
  }
}

// The conversion from degrees, timed on its own: the three degree rows share
// it.
void ConvertDegrees(Arguments& arguments, Sweep& sweep) {
  const Clock::time_point start = Clock::now();
  arguments.degrees.clear();
  for (const std::uint32_t bits : arguments.bits) {
    arguments.degrees.push_back(
        operations::DegreesToRadians(exact::FloatFromBits(bits)));
  }
  sweep.conversion_nanoseconds += NanosecondsSince(start);
}

void SweepRow(std::size_t r, std::uint64_t block, const Arguments& arguments,
              Sweep& sweep) {
  const Clock::time_point start = Clock::now();
  double (*const function)(double) =
      elementary::kOurFunctions[kRows[r].function].function;
  const std::vector<double>& x =
      kRows[r].degrees ? arguments.degrees : arguments.radians;
  WordHash all;
  WordHash strided;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double result = function(x[i]);
    AddResult(all, result);
    if (InStride(arguments.bits[i])) AddResult(strided, result);
  }
  sweep.all[r].Set(block, all);
  sweep.strided[r].Set(block, strided);
  sweep.nanoseconds[r] += NanosecondsSince(start);
}

double SweepAll(Sweep& sweep, unsigned thread_count) {
  return ForEachBlock(kBlocks, thread_count, [&sweep](std::uint64_t block) {
    thread_local Arguments arguments;
    FillArguments(block, sweep, arguments);
    ConvertDegrees(arguments, sweep);
    for (std::size_t r = 0; r < kRowCount; ++r) {
      SweepRow(r, block, arguments, sweep);
    }
  });
}

// Prints one digest beside the committed one; true when they are equal.
bool ReportDigest(std::string_view row, std::string_view kind,
                  std::uint64_t ours, std::uint64_t proven, double seconds) {
  const bool same = ours == proven;
  std::printf("%-15.*s %-7.*s 0x%016" PRIx64 ", proven 0x%016" PRIx64
              ": %-7s (%.1f s of CPU)\n",
              static_cast<int>(row.size()), row.data(),
              static_cast<int>(kind.size()), kind.data(), ours, proven,
              same ? "same" : "DIFFERS", seconds);
  return same;
}

int Report(const Sweep& sweep, unsigned thread_count, double seconds) {
  std::printf("degree conversion: %.1f s of CPU\n",
              1e-9 * static_cast<double>(sweep.conversion_nanoseconds));
  std::string differing;
  for (std::size_t r = 0; r < kRowCount; ++r) {
    const std::string name = RowName(kRows[r]);
    const ProvenDigest& proven = kProvenDigests[r];
    const double row_seconds = 1e-9 * static_cast<double>(sweep.nanoseconds[r]);
    bool same = name == proven.row;
    if (!sweep.strided_only) {
      same &= ReportDigest(name, "all", sweep.all[r].Value(), proven.all,
                           row_seconds);
    }
    same &= ReportDigest(name, "strided", sweep.strided[r].Value(),
                         proven.strided, row_seconds);
    if (!same) differing += (differing.empty() ? "" : ", ") + name;
  }
  const char* const patterns =
      sweep.strided_only ? "the strided patterns" : "all 2^32 patterns";
  if (differing.empty()) {
    std::printf(
        "proof: all %zu rows equal MPFR's over %s (%u threads, %.1f s)\n",
        kRowCount, patterns, thread_count, seconds);
    return 0;
  }
  std::printf(
      "proof FAILED over %s: %s differ from MPFR's correctly rounded "
      "results (%u threads, %.1f s)\n",
      patterns, differing.c_str(), thread_count, seconds);
  return 1;
}

}  // namespace
}  // namespace exhaustive

int main(int argc, char** argv) {
  exhaustive::Sweep sweep;
  if (argc == 2 && std::string_view(argv[1]) == "--strided") {
    sweep.strided_only = true;
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--strided]\n", argv[0]);
    return 2;
  }
  const unsigned thread_count = exhaustive::ThreadCount(1024);
  const double seconds = exhaustive::SweepAll(sweep, thread_count);
  return exhaustive::Report(sweep, thread_count, seconds);
}
