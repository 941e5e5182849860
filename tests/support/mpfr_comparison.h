// SPDX-License-Identifier: MIT
// Our elementary functions compared with MPFR's correctly rounded values, bit
// for bit, over a list of arguments on several threads, as GoogleTest
// expectations; and the argument lists the comparisons share. Tests only.
#ifndef TAVIMOR_TESTS_SUPPORT_MPFR_COMPARISON_H_
#define TAVIMOR_TESTS_SUPPORT_MPFR_COMPARISON_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "elementary/trigonometric_accurate.h"
#include "elementary/undecided.h"
#include "exact/bits.h"
#include "tests/support/mpfr_reference.h"
#include "tests/support/tested_functions.h"

namespace elementary {

inline constexpr std::size_t kRandomPatterns = std::size_t{1} << 20;
inline constexpr std::uint64_t kSampleSeed = 0x7A51C0DE2026;
inline constexpr std::size_t kMismatchesShown = 5;
inline constexpr unsigned kMaxThreads = 8;
inline constexpr std::size_t kChunkSize = 4096;

inline float NextFloat(float value, int steps) {
  const float toward = steps > 0 ? std::numeric_limits<float>::infinity()
                                 : -std::numeric_limits<float>::infinity();
  for (int i = 0; i < std::abs(steps); ++i) {
    value = std::nextafter(value, toward);
  }
  return value;
}

// `center` and its float neighbours up to `reach` steps away on each side,
// widened, with the negated values too.
inline void AddNeighbours(float center, int reach,
                          std::vector<double>& arguments) {
  for (int step = -reach; step <= reach; ++step) {
    const float value = NextFloat(center, step);
    arguments.push_back(value);
    arguments.push_back(-value);
  }
}

inline std::vector<double> RandomFloatPatterns() {
  SplitMix64 generator(kSampleSeed);
  std::vector<double> arguments(kRandomPatterns);
  for (double& argument : arguments) {
    argument =
        exact::FloatFromBits(static_cast<std::uint32_t>(generator.Next()));
  }
  return arguments;
}

struct Mismatch {
  double argument;
  double ours;
  double reference;
};

struct Comparison {
  std::uint64_t mismatches = 0;
  std::vector<Mismatch> first;
};

// Compares `ours` with `reference` at every argument, on several threads.
inline Comparison Compare(const NamedFunction& ours,
                          const NamedFunction& reference,
                          const std::vector<double>& arguments) {
  Comparison comparison;
  std::mutex lock;
  std::atomic<std::size_t> next_chunk{0};
  auto work = [&] {
    for (;;) {
      const std::size_t begin = next_chunk.fetch_add(1) * kChunkSize;
      if (begin >= arguments.size()) break;
      const std::size_t end = std::min(begin + kChunkSize, arguments.size());
      for (std::size_t i = begin; i < end; ++i) {
        const double x = arguments[i];
        const double expected = reference.function(x);
        const double actual = ours.function(x);
        if (SameResult(actual, expected)) continue;
        const std::lock_guard<std::mutex> guard(lock);
        if (comparison.first.size() < kMismatchesShown) {
          comparison.first.push_back({x, actual, expected});
        }
        ++comparison.mismatches;
      }
    }
    reference::ReleaseThreadCaches();
  };
  const unsigned threads =
      std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  return comparison;
}

inline std::string Describe(const Comparison& comparison, std::size_t count) {
  std::string text = std::to_string(comparison.mismatches) + " of " +
                     std::to_string(count) + " differ from MPFR, first:";
  for (const Mismatch& m : comparison.first) {
    char line[160];
    std::snprintf(line, sizeof line, "\n  x = %a: ours %a, MPFR %a", m.argument,
                  m.ours, m.reference);
    text += line;
  }
  return text;
}

// Every row of the table chosen by `select`, compared on `arguments`.
template <typename Select>
void ExpectSameAsReference(const std::vector<double>& arguments,
                           Select select) {
  for (std::size_t f = 0; f < kFunctionCount; ++f) {
    if (!select(kOurFunctions[f])) continue;
    const Comparison comparison =
        Compare(kOurFunctions[f], reference::kReferenceFunctions[f], arguments);
    EXPECT_EQ(comparison.mismatches, 0u)
        << kOurFunctions[f].name << ": "
        << Describe(comparison, arguments.size());
  }
  // No call may have left its rounding undecided.
  EXPECT_EQ(UndecidedCount(), 0u);
}

// The accurate path's sine, cosine and tangent of `x` against MPFR's, bit
// for bit.
inline void ExpectAccuratePathMatchesMpfr(double x) {
  EXPECT_EQ(exact::BitsOf(reference::Sin(x)),
            exact::BitsOf(Accurate(Trigonometric::kSin, x)))
      << "sin " << std::hexfloat << x;
  EXPECT_EQ(exact::BitsOf(reference::Cos(x)),
            exact::BitsOf(Accurate(Trigonometric::kCos, x)))
      << "cos " << std::hexfloat << x;
  EXPECT_EQ(exact::BitsOf(reference::Tan(x)),
            exact::BitsOf(Accurate(Trigonometric::kTan, x)))
      << "tan " << std::hexfloat << x;
}

// Finite and at least 2^-30 in magnitude: what the accurate path takes.
inline bool TakesAccuratePath(double x) {
  return x - x == 0 && (x >= 0x1p-30 || x <= -0x1p-30);
}

// The accurate path against MPFR at `argument` of 6000 random float patterns
// (SplitMix64 from `seed`), where it takes the result; no call may be left
// undecided.
template <typename Argument>
void ExpectAccuratePathMatchesMpfrOnSample(std::uint64_t seed,
                                           Argument argument) {
  constexpr int kSamples = 6000;
  SplitMix64 generator(seed);
  int checked = 0;
  for (int i = 0; i < kSamples; ++i) {
    const double x = argument(
        exact::FloatFromBits(static_cast<std::uint32_t>(generator.Next())));
    if (!TakesAccuratePath(x)) continue;
    ExpectAccuratePathMatchesMpfr(x);
    ++checked;
  }
  EXPECT_GT(checked, kSamples / 4);
  EXPECT_EQ(UndecidedCount(), 0u);
  reference::ReleaseThreadCaches();
}

}  // namespace elementary

#endif  // TAVIMOR_TESTS_SUPPORT_MPFR_COMPARISON_H_
