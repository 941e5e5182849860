// SPDX-License-Identifier: MIT
// Our elementary functions against MPFR's correctly rounded values, bit for
// bit: a fixed random sample of float bit patterns, the edges where a
// function is hardest or changes behaviour, and the angles the degree
// operations pass on. The exhaustive program covers every float.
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

#include "elementary/mpfr_reference.h"
#include "elementary/result_digest.h"
#include "elementary/tested_functions.h"
#include "operations/degrees.h"

namespace elementary {
namespace {

constexpr std::size_t kRandomPatterns = std::size_t{1} << 20;
constexpr std::uint64_t kSampleSeed = 0x7A51C0DE2026;
constexpr std::size_t kMismatchesShown = 5;
constexpr unsigned kMaxThreads = 8;
constexpr std::size_t kChunkSize = 4096;

float NextFloat(float value, int steps) {
  const float toward = steps > 0 ? std::numeric_limits<float>::infinity()
                                 : -std::numeric_limits<float>::infinity();
  for (int i = 0; i < std::abs(steps); ++i) {
    value = std::nextafter(value, toward);
  }
  return value;
}

// `center` and its float neighbours up to `reach` steps away on each side,
// widened, with the negated values too.
void AddNeighbours(float center, int reach, std::vector<double>& arguments) {
  for (int step = -reach; step <= reach; ++step) {
    const float value = NextFloat(center, step);
    arguments.push_back(value);
    arguments.push_back(-value);
  }
}

std::vector<double> RandomFloatPatterns() {
  SplitMix64 generator(kSampleSeed);
  std::vector<double> arguments(kRandomPatterns);
  for (double& argument : arguments) {
    argument = FloatFromBits(static_cast<std::uint32_t>(generator.Next()));
  }
  return arguments;
}

// Zeros, subnormals, the ends of the normal range, infinities and NaNs,
// with their neighbours: every function gets these.
std::vector<double> CommonEdges() {
  std::vector<double> arguments;
  for (const std::uint32_t bits :
       {0x00000000u, 0x00000001u, 0x00400000u, 0x007FFFFFu, 0x00800000u,
        0x3F800000u, 0x7F7FFFFFu, 0x7F800000u}) {
    AddNeighbours(FloatFromBits(bits), 3, arguments);
  }
  for (const std::uint32_t bits : {0x7FC00000u, 0x7F800001u, 0xFFC00000u}) {
    arguments.push_back(FloatFromBits(bits));
  }
  return arguments;
}

// The floats nearest the multiples of pi/4, with neighbours, and the angles
// the degree conversion makes of the multiples of 45 degrees.
std::vector<double> TrigonometricEdges() {
  constexpr double kQuarterPi = 0.78539816339744830962;
  std::vector<double> arguments;
  for (int k = 1; k <= 1 << 14; ++k) {
    AddNeighbours(static_cast<float>(k * kQuarterPi), 2, arguments);
  }
  for (int k = 1; k <= 1 << 14; ++k) {
    for (int step = -2; step <= 2; ++step) {
      const float degrees = NextFloat(static_cast<float>(45 * k), step);
      arguments.push_back(DegreesToRadians(degrees));
      arguments.push_back(DegreesToRadians(-degrees));
    }
  }
  return arguments;
}

// Where exp overflows, where its results become subnormal, where they round
// to zero, and where they are 1 or next to it.
std::vector<double> ExponentialEdges() {
  std::vector<double> arguments;
  for (const double threshold : {709.782712893384, -708.3964185322641,
                                 -744.4400719213812, -745.1332191019411}) {
    for (int step = -256; step <= 256; ++step) {
      arguments.push_back(NextFloat(static_cast<float>(threshold), step));
    }
  }
  for (int step = -512; step <= 512; ++step) {
    arguments.push_back(NextFloat(0x1p-24f, step));
    arguments.push_back(NextFloat(-0x1p-24f, step));
  }
  return arguments;
}

// Next to 1, at the powers of 2 and of 10, and at negative numbers.
std::vector<double> LogarithmEdges() {
  std::vector<double> arguments;
  AddNeighbours(1.0f, 1024, arguments);
  for (int e = -149; e <= 127; ++e) {
    AddNeighbours(std::ldexp(1.0f, e), 2, arguments);
  }
  for (int e = -45; e <= 38; ++e) {
    AddNeighbours(static_cast<float>(std::pow(10.0, e)), 2, arguments);
  }
  return arguments;
}

// The exact cubes n^3 * 2^(3j) of the float range, with neighbours.
std::vector<double> CubeEdges() {
  std::vector<double> arguments;
  for (int n = 1; n <= 256; ++n) {
    for (int j = -50; j <= 42; ++j) {
      const float cube = std::ldexp(static_cast<float>(n * n * n), 3 * j);
      if (cube != 0 && std::isfinite(cube)) AddNeighbours(cube, 1, arguments);
    }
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
Comparison Compare(const NamedFunction& ours, const NamedFunction& reference,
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

std::string Describe(const Comparison& comparison, std::size_t count) {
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
}

bool Every(const NamedFunction&) { return true; }

struct KnownValue {
  double (*function)(double);
  double argument;
  double value;
};

// The reference itself, against values worked out with mpmath at 300 bits:
// a wrong exponent range or a missing subnormal rounding shows here.
TEST(MpfrReferenceTest, KnownValues) {
  const KnownValue cases[] = {
      {reference::Sin, 1.0, 0x1.aed548f090ceep-1},
      {reference::Sin, 1e22, -0x1.b453ab76bf397p-1},
      {reference::Cos, 0x1p120, -0x1.da0cd0b66d8cep-1},
      {reference::Tan, 1.5707963705062866, -0x1.5d14946dc9897p+24},
      {reference::Exp, -740.0, 0x0.0000000000055p-1022},
      {reference::Exp, -745.0, 0x0.0000000000001p-1022},
      {reference::Exp, -745.2, 0.0},
      {reference::Exp, 709.5, 0x1.81e9b4b52d0c9p+1023},
      {reference::Exp, 710.0, std::numeric_limits<double>::infinity()},
      {reference::Log, 3.0, 0x1.193ea7aad030bp+0},
      {reference::Log, 0.0, -std::numeric_limits<double>::infinity()},
      {reference::Log10, 2.0, 0x1.34413509f79ffp-2},
      {reference::Log10, 1e-5f, -0x1.4000000bc7bdbp+2},
      {reference::Cbrt, 2.0, 0x1.428a2f98d728bp+0},
      {reference::Cbrt, -27.0, -3.0},
  };
  for (const KnownValue& c : cases) {
    EXPECT_EQ(BitsOf(c.function(c.argument)), BitsOf(c.value))
        << std::hexfloat << c.argument;
  }
  double sine = 0;
  double cosine = 0;
  reference::SinCos(0x1p120, sine, cosine);
  EXPECT_EQ(BitsOf(sine), BitsOf(reference::Sin(0x1p120)));
  EXPECT_EQ(BitsOf(cosine), BitsOf(reference::Cos(0x1p120)));
  EXPECT_TRUE(std::isnan(reference::Log(-1.0)));
  reference::ReleaseThreadCaches();
}

// The committed digest is MPFR's: the digest test of our functions, on every
// platform, then compares them with the correctly rounded values.
TEST(MpfrReferenceTest, GivesTheCommittedDigest) {
  EXPECT_EQ(CheckDigest("MPFR", reference::kReferenceFunctions,
                        reference::ReleaseThreadCaches),
            0);
}

TEST(ElementaryVsMpfrTest, RandomFloatPatterns) {
  ExpectSameAsReference(RandomFloatPatterns(), Every);
}

TEST(ElementaryVsMpfrTest, CommonEdges) {
  ExpectSameAsReference(CommonEdges(), Every);
}

TEST(ElementaryVsMpfrTest, DegreeConvertedRandomAngles) {
  std::vector<double> angles = RandomFloatPatterns();
  for (double& angle : angles) {
    angle = DegreesToRadians(static_cast<float>(angle));
  }
  ExpectSameAsReference(angles, [](const NamedFunction& function) {
    return function.takes_angles;
  });
}

TEST(ElementaryVsMpfrTest, NextToMultiplesOfQuarterPi) {
  ExpectSameAsReference(TrigonometricEdges(),
                        [](const NamedFunction& f) { return f.takes_angles; });
}

TEST(ElementaryVsMpfrTest, ExponentialNearOverflowAndUnderflow) {
  ExpectSameAsReference(ExponentialEdges(),
                        [](const NamedFunction& f) { return f.name == "exp"; });
}

TEST(ElementaryVsMpfrTest, LogarithmsNearOneAndAtPowers) {
  ExpectSameAsReference(LogarithmEdges(), [](const NamedFunction& f) {
    return f.name == "log" || f.name == "log10";
  });
}

TEST(ElementaryVsMpfrTest, CubeRootsNextToExactCubes) {
  ExpectSameAsReference(
      CubeEdges(), [](const NamedFunction& f) { return f.name == "cbrt"; });
}

}  // namespace
}  // namespace elementary
