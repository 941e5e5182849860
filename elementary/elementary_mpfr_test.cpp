// SPDX-License-Identifier: MIT
// Our elementary functions against MPFR's correctly rounded values, bit for
// bit: a fixed random sample of float bit patterns and the edges where a
// function is hardest or changes behaviour. The degree-converted angles are
// the operations' tests; the exhaustive program covers every float.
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

#include "tests/support/mpfr_comparison.h"
#include "tests/support/mpfr_reference.h"
#include "tests/support/tested_functions.h"

namespace elementary {
namespace {

// Zeros, subnormals, the ends of the normal range, infinities and NaNs,
// with their neighbours: every function gets these.
std::vector<double> CommonEdges() {
  std::vector<double> arguments;
  for (const std::uint32_t bits :
       {0x00000000u, 0x00000001u, 0x00400000u, 0x007FFFFFu, 0x00800000u,
        0x3F800000u, 0x7F7FFFFFu, 0x7F800000u}) {
    AddNeighbours(exact::FloatFromBits(bits), 3, arguments);
  }
  for (const std::uint32_t bits : {0x7FC00000u, 0x7F800001u, 0xFFC00000u}) {
    arguments.push_back(exact::FloatFromBits(bits));
  }
  return arguments;
}

// The floats nearest the multiples of pi/4, with neighbours.
std::vector<double> TrigonometricEdges() {
  constexpr double kQuarterPi = 0.78539816339744830962;
  std::vector<double> arguments;
  for (int k = 1; k <= 1 << 14; ++k) {
    AddNeighbours(static_cast<float>(k * kQuarterPi), 2, arguments);
  }
  return arguments;
}

// Where exp overflows, where its results become subnormal, where they round
// to zero, where its fast path ends (k = +-1020 * 1024), and where they are
// 1 or next to it.
std::vector<double> ExponentialEdges() {
  std::vector<double> arguments;
  for (const double threshold :
       {709.782712893384, -708.3964185322641, -744.4400719213812,
        -745.1332191019411, 707.010462621916, -707.010462621916}) {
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

// Where the logarithms' table step changes, m = 1 + (2i - 1)/1024 for i = 1
// to 512 (and where the exponent is raised, from i = 213 on), in the binades
// where the result is near 0 and away from it, at the ends of the exponent
// range and among the subnormals, with the doubles either side.
std::vector<double> LogarithmStepEdges() {
  std::vector<double> arguments;
  for (int i = 1; i <= 512; ++i) {
    const double step = 1 + (2 * i - 1) / 1024.0;
    for (const int e : {-1, 0, 1, 1023, -1022, -1060}) {
      const double x = std::ldexp(step, e);
      if (!std::isfinite(x)) continue;
      arguments.push_back(std::nextafter(x, 0.0));
      arguments.push_back(x);
      arguments.push_back(std::nextafter(x, 4.0 * x));
    }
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
    EXPECT_EQ(exact::BitsOf(c.function(c.argument)), exact::BitsOf(c.value))
        << std::hexfloat << c.argument;
  }
  double sine = 0;
  double cosine = 0;
  reference::SinCos(0x1p120, sine, cosine);
  EXPECT_EQ(exact::BitsOf(sine), exact::BitsOf(reference::Sin(0x1p120)));
  EXPECT_EQ(exact::BitsOf(cosine), exact::BitsOf(reference::Cos(0x1p120)));
  EXPECT_TRUE(std::isnan(reference::Log(-1.0)));
  reference::ReleaseThreadCaches();
}

TEST(ElementaryVsMpfrTest, RandomFloatPatterns) {
  ExpectSameAsReference(RandomFloatPatterns(), Every);
}

TEST(ElementaryVsMpfrTest, CommonEdges) {
  ExpectSameAsReference(CommonEdges(), Every);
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

TEST(ElementaryVsMpfrTest, LogarithmsAtTheirTableSteps) {
  ExpectSameAsReference(LogarithmStepEdges(), [](const NamedFunction& f) {
    return f.name == "log" || f.name == "log10";
  });
}

TEST(ElementaryVsMpfrTest, CubeRootsNextToExactCubes) {
  ExpectSameAsReference(
      CubeEdges(), [](const NamedFunction& f) { return f.name == "cbrt"; });
}

}  // namespace
}  // namespace elementary
