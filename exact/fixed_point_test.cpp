// SPDX-License-Identifier: MIT
#include "exact/fixed_point.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "exact/bits.h"
#include "tests/support/random_doubles.h"

namespace exact {
namespace {

// The slow paths' layout: one integer limb and 288 bits of fraction.
constexpr int kLimbs = 10;
using Wide = FixedPoint<kLimbs>;

// The fixed-point number with these limbs (integer part first).
Wide W(std::uint32_t integer, std::uint32_t f1 = 0, std::uint32_t f2 = 0,
       std::uint32_t last = 0) {
  return FixedFromWords<kLimbs>({integer, f1, f2, 0, 0, 0, 0, 0, 0, last});
}

TEST(FixedPointToDouble, RoundsToNearestEvenWithSticky) {
  struct Case {
    Wide value;
    int k;
    double expected;
  };
  const Case cases[] = {
      {W(1), 0, 1.0},
      {W(1, 0, 0x00000800), 0, 1.0},             // 1 + 2^-53: tie, even
      {W(1, 0, 0x00000800, 1), 0, 1 + 0x1p-52},  // sticky in the last limb
      {W(1, 0, 0x00001800), 0, 1 + 0x1p-51},     // 1 + 3 2^-53: tie, odd
      {W(1, 0, 0x000007FF), 0, 1.0},             // just below the tie
      {W(3), 100, 3 * 0x1p100},
      {W(0, 0x80000000), -1073, 0x1p-1074},  // exactly the least subnormal
      {W(1), -1075, 0.0},                    // half of it: tie, even
      {W(1, 0, 0, 1), -1075, 0x1p-1074},     // a little more than half
      {W(3), -1076, 0x1p-1074},              // three quarters
      {W(3), -1075, 0x1p-1073},              // 1.5 of it: tie, up to 2
      {W(5), -1075, 0x1p-1073},              // 2.5 of it: tie, down to 2
      {W(0xFFFFFFFF, 0xFFFFF800), 992, 0x1.fffffffffffffp1023},
      {W(0xFFFFFFFF, 0xFFFFFC00), 992, FromBits(0x7FF0000000000000)},  // tie
      {W(0), 5, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitsOf(ToDouble(c.value, c.k, false)), BitsOf(c.expected))
        << c.expected;
    EXPECT_EQ(BitsOf(ToDouble(c.value, c.k, true)), BitsOf(-c.expected))
        << -c.expected;
  }
}

TEST(FixedPointToDouble, GivesBackEveryDoubleItWasMadeFrom) {
  std::uint64_t state = 1;
  for (int i = 0; i < 20000; ++i) {
    const double x = Abs(RandomDouble(state, -200, 31));
    ASSERT_EQ(BitsOf(ToDouble(FixedFromDouble<kLimbs>(x), 0, false)), BitsOf(x))
        << x;
    // The same bits read as a value scaled into the subnormals round once.
    ASSERT_EQ(BitsOf(ToDouble(FixedFromDouble<kLimbs>(x), -1050, false)),
              BitsOf(ScaleByPowerOfTwo(x, -1050)))
        << x;
  }
}

TEST(FixedPoint, SmallIntegerArithmeticAndShifts) {
  const Wide third = DivideSmall(W(1), 3);
  EXPECT_EQ(third.limb[kLimbs - 2], 0x55555555u);
  EXPECT_EQ(third.limb[0], 0x55555555u);
  // Truncation: three thirds are one ulp short of 1.
  EXPECT_EQ(Compare(Add(MultiplySmall(third, 3), W(0, 0, 0, 1)), W(1)), 0);
  EXPECT_EQ(Compare(ShiftLeft(ShiftRight(W(5), 33), 33), W(5)), 0);
  EXPECT_EQ(Compare(ShiftRight(W(5, 0x80000000), 1), W(2, 0xC0000000)), 0);
  EXPECT_EQ(
      Compare(Subtract(W(2), W(0, 0, 0, 1)),
              FixedFromWords<kLimbs>({1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                      0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                      0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF})),
      0);
  // The integer part wraps, the fraction stays exact.
  EXPECT_EQ(Compare(MultiplySmall(W(0x80000000, 0x80000000), 2), W(1)), 0);
}

TEST(FixedPointRoundIfDecided, DecidesOnlyWhenTheIntervalHoldsNoBoundary) {
  // 1 + 2^-53 is a tie: any error makes it undecided.
  EXPECT_FALSE(
      RoundIfDecided(W(1, 0, 0x00000800), FixedFromUnits<kLimbs>(1), 0, false));
  EXPECT_EQ(RoundIfDecided(W(1, 0, 0x00000400), FixedFromUnits<kLimbs>(1000), 0,
                           false),
            1.0);
  EXPECT_EQ(RoundIfDecided(W(1, 0, 0x00000C00), FixedFromUnits<kLimbs>(1000), 0,
                           true),
            -(1 + 0x1p-52));
  // An interval reaching below zero is not decided.
  EXPECT_FALSE(
      RoundIfDecided(W(0, 0, 0, 3), FixedFromUnits<kLimbs>(4), 0, false));
}

}  // namespace
}  // namespace exact
