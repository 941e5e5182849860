// SPDX-License-Identifier: MIT
#include "elementary/double_double.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "elementary/slow_paths.h"
#include "exact/bits.h"
#include "exact/fixed_point.h"
#include "tests/support/random_doubles.h"

namespace elementary {
namespace {

// Checks the error-free transformations, the rounding tests and the bit helpers on operands whose
// results can be worked out by hand, then checks TwoProduct and TwoSum against fixed-point
// arithmetic on random operands. The hand-worked cases sit at rounding ties, the subnormal grid
// and overflow, where a second rounding or a lost low part would change the result. The tests keep
// no shared state and can run in any order.
const double kInfinity = exact::FromBits(0x7FF0000000000000);

TEST(ErrorFreeTransformations, AreExactOnHardOperands) {
  // Sums and products whose rounding error is a single far-away bit.
  const DoubleDouble s = TwoSum(0x1p60, 1.0);
  // Doubles from 2^60 up are 256 apart, so hi cannot hold the 1 and lo must return it whole.
  EXPECT_EQ(s.hi, 0x1p60);
  EXPECT_EQ(s.lo, 1.0);
  const DoubleDouble f = FastTwoSum(1.0, -0x1p-80);
  EXPECT_EQ(f.hi, 1.0);
  EXPECT_EQ(f.lo, -0x1p-80);
  // (1 + 2^-52)^2 = 1 + 2^-51 + 2^-104.
  const DoubleDouble p = TwoProduct(1 + 0x1p-52, 1 + 0x1p-52);
  EXPECT_EQ(p.hi, 1 + 0x1p-51);
  EXPECT_EQ(p.lo, 0x1p-104);
  // (2^53 - 1)^2 = 2^106 - 2^54 + 1.
  const DoubleDouble q = TwoProduct(0x1.fffffffffffffp52, 0x1.fffffffffffffp52);
  EXPECT_EQ(q.hi, 0x1p106 - 0x1p54);
  EXPECT_EQ(q.lo, 1.0);
  const DoubleDouble h = Split(0x1.fffffffffffffp0);
  EXPECT_EQ(h.hi + h.lo, 0x1.fffffffffffffp0);
  // A 53-bit significand with its low 27 bits clear has at most 26 significant bits, which keeps
  // TwoProduct's partial products exact.
  EXPECT_EQ(exact::Significand(h.hi) & ((std::uint64_t{1} << 27) - 1), 0u);
}

TEST(RoundIfDecided, UndecidedExactlyWhenABoundaryIsNear) {
  // 1 + 2^-53 is the midpoint between 1 and its successor.
  EXPECT_FALSE(RoundIfDecided({1.0, 0x1p-53}, 0x1p-70));
  // The value is 2^-80 below the midpoint: an error of 2^-70 reaches across it, one of 2^-90 does
  // not.
  EXPECT_FALSE(RoundIfDecided({1.0, 0x1p-53 - 0x1p-80}, 0x1p-70));
  EXPECT_EQ(RoundIfDecided({1.0, 0x1p-53 - 0x1p-80}, 0x1p-90), 1.0);
  EXPECT_EQ(RoundIfDecided({1.0, 0x1p-53 + 0x1p-80}, 0x1p-90), 1 + 0x1p-52);
  EXPECT_EQ(RoundIfDecided({-3.0, -0x1p-60}, 0x1p-70), -3.0);
  // The last place of the largest double is 2^971, so a low part of 1.5 * 2^970 is past half of
  // it. Both ends of the interval overflow to the same infinity, which counts as decided.
  EXPECT_EQ(RoundIfDecided({0x1.fffffffffffffp1023, 0x1.8p970}, 0x1p-70),
            kInfinity);
}

TEST(RoundScaledIfDecided, RoundsOnceIntoTheSubnormals) {
  struct Case {
    DoubleDouble y;
    int k;
    std::optional<double> expected;
  };
  // For {1, 2^-30} and k = -1075, least_normal is 2^53, where doubles are 2 apart. 2^53 + 1 +
  // 2^-30 rounds to 2^53 + 2, and the difference 2 scales to 2^-1074. Without the 2^-30 the two
  // ends round to 2^53 and 2^53 + 2, so nothing is returned.
  const Case cases[] = {
      {{1.5, 0}, -1075, 0x1p-1074},            // 0.75 of the least subnormal
      {{1.0, 0}, -1075, std::nullopt},         // a tie: never decided
      {{1.0, 0x1p-30}, -1075, 0x1p-1074},      // just above the tie
      {{1.0, -0x1p-30}, -1075, 0.0},           // just below it
      {{1.0 + 0x1p-20, 0}, -1060, 0x1p-1060},  // 2^-1060: 2^-20 rounds off
      {{1.0 + 0x1p-10, 0}, -1060, 0x1p-1060 + 0x1p-1070},
      {{-1.25, 0}, -1074, -0x1p-1074},
      {{1.0, 0}, -1100, 0.0},           // far below half
      {{1.0, 0}, -1022, std::nullopt},  // at the change of grid: slow path
      {{1.5, 0}, 1024, kInfinity},
      {{1.5, 1e-20}, 10, 1536.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> r = RoundScaledIfDecided(c.y, 0x1p-70, c.k);
    // Must stop the test on a mismatch, since *c.expected is read below whenever r holds a value.
    ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.y.hi << " " << c.k;
    if (r) {
      EXPECT_EQ(exact::BitsOf(*r), exact::BitsOf(*c.expected))
          << c.y.hi << " " << c.k;
    }
  }
}

TEST(ScaleByPowerOfTwo, IsExactOrRoundedOnce) {
  struct Case {
    double x;
    int k;
    double expected;
  };
  // 3 * 2^-1074 halved is 1.5 least subnormals, a tie that goes to the even 2. The shift of -2097
  // has a normal input and a nonzero result, though 2^-2097 itself is no double.
  const Case cases[] = {
      {1.5, -1075, 0x1p-1074},
      {1.0, -1075, 0.0},
      {3 * 0x1p-1074, -1, 0x1p-1073},
      {0x1p-1074, 1074, 1.0},
      {0x1.fffffffffffffp1023, 1, kInfinity},
      {-0x1p-1000, -74, -0x1p-1074},
      {0x1p1023, -2097, 0x1p-1074},
      {1.0, 5000, kInfinity},
      {1.0, -5000, 0.0},
      {-0.0, 3, -0.0},
  };
  for (const Case& c : cases) {
    // Comparing bits tells -0.0 from 0.0, which == does not.
    EXPECT_EQ(exact::BitsOf(exact::ScaleByPowerOfTwo(c.x, c.k)),
              exact::BitsOf(c.expected))
        << c.x << " " << c.k;
  }
}

TEST(Bits, DefaultNanAndExponents) {
  EXPECT_EQ(exact::BitsOf(exact::DefaultNan()), 0xFFF8000000000000u);
  EXPECT_TRUE(exact::IsNan(exact::DefaultNan()));
  EXPECT_FALSE(exact::IsNan(kInfinity));
  EXPECT_TRUE(exact::IsInf(-kInfinity));
  // For subnormals the exponent is that of the leading bit, not the one the exponent field would
  // give.
  EXPECT_EQ(exact::ExponentOf(0x1p-1074), -1074);
  EXPECT_EQ(exact::ExponentOf(0x1.8p-1030), -1030);
  EXPECT_EQ(exact::ExponentOf(-3.0), 1);
  EXPECT_EQ(exact::PowerOfTwo(-1074), 0x1p-1074);
}

// x exactly in the fixed point of the slow paths.
exact::SignedFixedPoint<kSlowLimbs> Fixed(double x) {
  return exact::SignedFixedFromDoubleDouble<kSlowLimbs>(x, 0);
}

// Two independent exact computations must agree: Dekker's product of doubles
// and the fixed-point arithmetic of the slow paths, on random significands.
TEST(ErrorFreeTransformations,
     MultiplyAndAddAgreeWithTheErrorFreeTransformations) {
  std::uint64_t state = 7;
  for (int i = 0; i < 20000; ++i) {
    const double a = exact::RandomDouble(state, -40, 15);
    const double b = exact::RandomDouble(state, -40, 15);
    const DoubleDouble p = TwoProduct(a, b);
    const exact::SignedFixedPoint<kSlowLimbs> exact =
        Multiply(Fixed(a), Fixed(b));
    // The variable exact does not hide the namespace here, because lookup of a name before ::
    // ignores variables.
    const exact::SignedFixedPoint<kSlowLimbs> split =
        Add(Fixed(p.hi), Fixed(p.lo));
    // Compare sees magnitudes only, so the signs need their own check.
    ASSERT_EQ(Compare(exact.magnitude, split.magnitude), 0) << a << " * " << b;
    ASSERT_EQ(exact.negative, split.negative);
    // The operands come in either order of size, which TwoSum allows and FastTwoSum would not.
    const DoubleDouble s = TwoSum(a, b);
    const exact::SignedFixedPoint<kSlowLimbs> sum = Add(Fixed(a), Fixed(b));
    const exact::SignedFixedPoint<kSlowLimbs> parts =
        Add(Fixed(s.hi), Fixed(s.lo));
    ASSERT_EQ(Compare(sum.magnitude, parts.magnitude), 0) << a << " + " << b;
    ASSERT_EQ(sum.negative, parts.negative);
  }
}

}  // namespace
}  // namespace elementary
