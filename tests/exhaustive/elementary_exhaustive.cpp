// SPDX-License-Identifier: MIT
// Compares our elementary functions with MPFR's correctly rounded values for
// every one of the 2^32 float bit patterns, widened to double, and the
// trigonometric functions also for every angle the degree conversion makes of
// the 2^32 patterns; bit for bit, a NaN matching any NaN. Runs on all hardware
// threads, or on the number given with --threads or in TAVIMOR_THREADS; for
// all seven functions, or for those named on the command line.
//
// Where a function is odd or even (sin, tan, cbrt odd; cos even) MPFR is asked
// only for the argument of the pattern with the sign bit clear: rounding to
// nearest is symmetric, so the correctly rounded value at -x is exactly minus
// (or exactly) the one at x. Our function is still called, and compared, for
// both patterns. When a negative angle does not convert to exactly minus the
// positive one, MPFR is asked for it too.
//
// Prints the progress of each group of functions, then for each function the
// count of differences, the first few of them and the time taken, and the
// digests of MPFR's results over all patterns and over the strided ones
// beside the committed digests (tests/exhaustive/proven_digests.h). Exits 1
// when any result differs or a digest is not the committed one, 2 on a bad
// command line.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "elementary/undecided.h"
#include "operations/degrees.h"
#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/exhaustive/proven_digests.h"
#include "tests/exhaustive/row_digest.h"
#include "tests/exhaustive/tally.h"
#include "tests/support/mpfr_reference.h"
#include "tests/support/tested_functions.h"

namespace elementary {
namespace {

using exhaustive::kBlockSize;
constexpr std::uint64_t kAllPatterns = exhaustive::kPatterns;
constexpr std::uint32_t kSignBit = 0x80000000;
constexpr int kProgressSteps = 10;

// Functions checked together, over one kind of argument. sin and cos go
// together: MPFR gives both from one reduction.
struct Group {
  std::string_view label;
  std::array<std::size_t, 2> rows;  // in kOurFunctions
  std::size_t row_count;
  bool degrees;  // arguments are DegreesToRadians of the patterns
};

constexpr Group kGroups[] = {
    {"cbrt", {6, 0}, 1, false},
    {"exp", {3, 0}, 1, false},
    {"log", {4, 0}, 1, false},
    {"log10", {5, 0}, 1, false},
    {"sin, cos", {0, 1}, 2, false},
    {"tan", {2, 0}, 1, false},
    {"sin, cos of degrees", {0, 1}, 2, true},
    {"tan of degrees", {2, 0}, 1, true},
};

// The differences of each function of a group.
using Tallies = std::array<exhaustive::Tally, 2>;

// The digests of MPFR's results for each function of a group.
struct Digests {
  std::array<exhaustive::BlockDigests, 2> all;
  std::array<exhaustive::BlockDigests, 2> strided;
};

// The running hashes of MPFR's results for each function of a group over
// one block of patterns.
struct BlockHashes {
  std::array<exhaustive::WordHash, 2> all;
  std::array<exhaustive::WordHash, 2> strided;

  void Add(std::size_t r, std::uint32_t bits, double expected) {
    exhaustive::AddResult(all[r], expected);
    if (exhaustive::InStride(bits)) exhaustive::AddResult(strided[r], expected);
  }
  void SetInto(Digests& digests, std::size_t row_count,
               std::uint64_t block) const {
    for (std::size_t r = 0; r < row_count; ++r) {
      digests.all[r].Set(block, all[r]);
      digests.strided[r].Set(block, strided[r]);
    }
  }
};

bool IsSymmetric(const Group& group) {
  for (std::size_t r = 0; r < group.row_count; ++r) {
    if (kOurFunctions[group.rows[r]].symmetry == Symmetry::kNone) return false;
  }
  return true;
}

double Argument(const Group& group, std::uint32_t bits) {
  const float value = exact::FloatFromBits(bits);
  return group.degrees ? operations::DegreesToRadians(value) : double{value};
}

// MPFR's values of the group's functions at `x`.
void Reference(const Group& group, double x, std::array<double, 2>& values) {
  if (group.row_count == 2) {
    reference::SinCos(x, values[0], values[1]);
  } else {
    values[0] = reference::kReferenceFunctions[group.rows[0]].function(x);
  }
}

// The correctly rounded value at -x, from the one at x.
double Mirrored(Symmetry symmetry, double value) {
  return symmetry == Symmetry::kOdd ? -value : value;
}

void ReportDifference(const Group& group, std::size_t r, std::uint32_t bits,
                      double x, double ours, double expected,
                      Tallies& tallies) {
  tallies[r].Fault("  %.*s%s(%a) [float bits 0x%08" PRIx32
                   "]: ours %a, MPFR %a\n",
                   static_cast<int>(kOurFunctions[group.rows[r]].name.size()),
                   kOurFunctions[group.rows[r]].name.data(),
                   group.degrees ? " of degrees" : "", x, bits, ours, expected);
}

void Compare(const Group& group, std::uint32_t bits, double x,
             const std::array<double, 2>& expected, Tallies& tallies,
             BlockHashes& hashes) {
  for (std::size_t r = 0; r < group.row_count; ++r) {
    hashes.Add(r, bits, expected[r]);
    const double ours = kOurFunctions[group.rows[r]].function(x);
    if (!SameResult(ours, expected[r])) {
      ReportDifference(group, r, bits, x, ours, expected[r], tallies);
    }
  }
}

// Checks the pattern `bits` and, for a symmetric group, the same pattern with
// the sign bit set, whose results go to `negative_hashes`.
void CheckPattern(const Group& group, bool symmetric, std::uint32_t bits,
                  Tallies& tallies, BlockHashes& hashes,
                  BlockHashes& negative_hashes) {
  const double x = Argument(group, bits);
  std::array<double, 2> expected{};
  Reference(group, x, expected);
  Compare(group, bits, x, expected, tallies, hashes);
  if (!symmetric) return;
  const std::uint32_t negative_bits = bits | kSignBit;
  const double negative_x = Argument(group, negative_bits);
  std::array<double, 2> negative_expected{};
  if (exact::BitsOf(negative_x) == exact::BitsOf(-x)) {
    for (std::size_t r = 0; r < group.row_count; ++r) {
      negative_expected[r] =
          Mirrored(kOurFunctions[group.rows[r]].symmetry, expected[r]);
    }
  } else {
    Reference(group, negative_x, negative_expected);
  }
  Compare(group, negative_bits, negative_x, negative_expected, tallies,
          negative_hashes);
}

void ReportProgress(const Group& group, std::uint64_t blocks_done,
                    std::uint64_t block_count, std::uint64_t patterns_per_block,
                    std::chrono::steady_clock::time_point start,
                    exhaustive::Tally& printer) {
  const std::uint64_t step = block_count / kProgressSteps;
  if (step == 0 || blocks_done % step != 0) return;
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - start;
  printer.Print("%.*s: %" PRIu64 " of %" PRIu64 " patterns checked, %.0f s\n",
                static_cast<int>(group.label.size()), group.label.data(),
                blocks_done * patterns_per_block, kAllPatterns,
                elapsed.count());
}

// The row of the proof that holds `function` over the kind of argument.
const exhaustive::ProvenDigest& ProvenDigestOf(std::size_t function,
                                               bool degrees) {
  std::size_t r = 0;
  while (exhaustive::kRows[r].function != function ||
         exhaustive::kRows[r].degrees != degrees) {
    ++r;
  }
  return exhaustive::kProvenDigests[r];
}

// Prints the digests of MPFR's results for one row beside the committed ones;
// true when both are equal.
bool ReportDigests(std::size_t function, bool degrees, std::uint64_t all,
                   std::uint64_t strided) {
  const exhaustive::ProvenDigest& proven = ProvenDigestOf(function, degrees);
  const bool same = all == proven.all && strided == proven.strided;
  std::printf("%.*s: MPFR's digest 0x%016" PRIx64 ", strided 0x%016" PRIx64
              "; committed 0x%016" PRIx64 ", 0x%016" PRIx64 " (%.*s): %s\n",
              static_cast<int>(proven.row.size()), proven.row.data(), all,
              strided, proven.all, proven.strided,
              static_cast<int>(proven.commit.size()), proven.commit.data(),
              same ? "match" : "DIFFER");
  return same;
}

// Checks one group on `thread_count` threads; returns its differences, and
// counts in `digests_differ` its rows whose digests are not the committed
// ones. A symmetric group takes its blocks from the patterns with the sign
// bit clear, each of which stands for two.
std::uint64_t CheckGroup(const Group& group, unsigned thread_count,
                         std::uint64_t& digests_differ) {
  const auto start = std::chrono::steady_clock::now();
  const bool symmetric = IsSymmetric(group);
  const std::uint64_t block_count =
      symmetric ? exhaustive::kBlocks / 2 : exhaustive::kBlocks;
  const std::uint64_t patterns_per_block =
      symmetric ? 2 * kBlockSize : kBlockSize;
  Tallies tallies;
  Digests digests;
  std::atomic<std::uint64_t> blocks_done{0};
  const double seconds = exhaustive::ForEachBlock(
      block_count, thread_count,
      [&](std::uint64_t block) {
        BlockHashes hashes;
        BlockHashes negative_hashes;
        for (std::uint64_t i = 0; i < kBlockSize; ++i) {
          const auto bits = static_cast<std::uint32_t>(block * kBlockSize + i);
          CheckPattern(group, symmetric, bits, tallies, hashes,
                       negative_hashes);
        }
        hashes.SetInto(digests, group.row_count, block);
        if (symmetric) {
          negative_hashes.SetInto(digests, group.row_count,
                                  block + exhaustive::kBlocks / 2);
        }
        ReportProgress(group, blocks_done.fetch_add(1) + 1, block_count,
                       patterns_per_block, start, tallies[0]);
      },
      reference::ReleaseThreadCaches);
  std::uint64_t total = 0;
  for (std::size_t r = 0; r < group.row_count && r < tallies.size(); ++r) {
    const std::string_view name = kOurFunctions[group.rows[r]].name;
    const std::uint64_t differences = tallies[r].faults();
    std::printf("%.*s%s: %" PRIu64 " of %" PRIu64
                " patterns differ from MPFR (%.1f s)\n",
                static_cast<int>(name.size()), name.data(),
                group.degrees ? " of degrees" : "", differences, kAllPatterns,
                seconds);
    total += differences;
    digests_differ +=
        !ReportDigests(group.rows[r], group.degrees, digests.all[r].Value(),
                       digests.strided[r].Value());
  }
  std::fflush(stdout);
  return total;
}

struct Options {
  unsigned thread_count = 0;  // 0: the command line is not understood
  std::vector<std::string_view> functions;  // empty: all of them
};

bool IsFunctionName(std::string_view name) {
  return std::any_of(
      kOurFunctions.begin(), kOurFunctions.end(),
      [name](const NamedFunction& row) { return row.name == name; });
}

// "[--threads N] [FUNCTION...]": all hardware threads, or TAVIMOR_THREADS,
// unless N is given.
Options ReadOptions(int argc, char** argv) {
  Options options;
  options.thread_count = exhaustive::ThreadCount(1024);
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--threads" && i + 1 < argc) {
      char* end = nullptr;
      const long count = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || count < 1 || count > 1024) return {};
      options.thread_count = static_cast<unsigned>(count);
    } else if (IsFunctionName(argument)) {
      options.functions.push_back(argument);
    } else {
      return {};
    }
  }
  return options;
}

bool IsChosen(const Group& group, const Options& options) {
  if (options.functions.empty()) return true;
  for (std::size_t r = 0; r < group.row_count; ++r) {
    const std::string_view name = kOurFunctions[group.rows[r]].name;
    if (std::find(options.functions.begin(), options.functions.end(), name) !=
        options.functions.end()) {
      return true;
    }
  }
  return false;
}

int CheckChosenGroups(const Options& options) {
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t differences = 0;
  std::uint64_t digests_differ = 0;
  for (const Group& group : kGroups) {
    if (IsChosen(group, options)) {
      differences += CheckGroup(group, options.thread_count, digests_differ);
    }
  }
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - start;
  // Every call must have decided its rounding before its last level.
  const std::uint32_t undecided = UndecidedCount();
  std::printf("%" PRIu64 " differences in all, %" PRIu32
              " calls undecided at their last level, %" PRIu64
              " rows whose digests are not the committed ones (%u threads, "
              "%.1f s)\n",
              differences, undecided, digests_differ, options.thread_count,
              elapsed.count());
  return differences == 0 && undecided == 0 && digests_differ == 0 ? 0 : 1;
}

}  // namespace
}  // namespace elementary

int main(int argc, char** argv) {
  const elementary::Options options = elementary::ReadOptions(argc, argv);
  if (options.thread_count == 0) {
    std::fprintf(
        stderr, "usage: %s [--threads N] [sin|cos|tan|exp|log|log10|cbrt...]\n",
        argv[0]);
    return 2;
  }
  return elementary::CheckChosenGroups(options);
}
