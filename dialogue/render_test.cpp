#include "dialogue/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(RenderFixedTest, RoundsTheExactValueHalfToEven) {
  EXPECT_EQ(RenderFixed(2.25, 1), "2.2");
  EXPECT_EQ(RenderFixed(2.75, 1), "2.8");
  EXPECT_EQ(RenderFixed(0.125, 2), "0.12");
  EXPECT_EQ(RenderFixed(0.375, 2), "0.38");
  EXPECT_EQ(RenderFixed(2.5, 0), "2");
  EXPECT_EQ(RenderFixed(double{0.05f}, 1), "0.1");  // just above 0.05
  EXPECT_EQ(RenderFixed(0.05, 1), "0.1");           // the double is above too
  EXPECT_EQ(RenderFixed(0.15, 1), "0.1");           // the double is below
  EXPECT_EQ(RenderFixed(double{0.1f}, 6), "0.100000");
  EXPECT_EQ(RenderFixed(double{0.1f}, 20), "0.10000000149011611938");
  EXPECT_EQ(RenderFixed(0.99996, 4), "1.0000");
  EXPECT_EQ(RenderFixed(9.95, 1), "9.9");
}

TEST(RenderFixedTest, WritesEveryIntegerDigit) {
  EXPECT_EQ(RenderFixed(double{1e30f}, 1), "1000000015047466219876688855040.0");
  EXPECT_EQ(RenderFixed(-1.6331239353195370e16, 2), "-16331239353195370.00");
  EXPECT_EQ(RenderFixed(std::numeric_limits<double>::max(), 6).size(),
            309u + 7u);
  EXPECT_EQ(RenderFixed(std::numeric_limits<double>::denorm_min(), 6),
            "0.000000");
}

TEST(RenderFixedTest, SignBitAndNonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(RenderFixed(-0.0, 1), "-0.0");
  EXPECT_EQ(RenderFixed(-0.0001, 2), "-0.00");
  EXPECT_EQ(RenderFixed(inf, 6), "inf");
  EXPECT_EQ(RenderFixed(-inf, 1), "-inf");
  EXPECT_EQ(RenderFixed(std::copysign(nan, 1.0), 2), "nan");
  EXPECT_EQ(RenderFixed(std::copysign(nan, -1.0), 4), "-nan");
}

TEST(RenderWholeTest, FullRange) {
  EXPECT_EQ(RenderWhole(0), "0");
  EXPECT_EQ(RenderWhole(-7), "-7");
  EXPECT_EQ(RenderWhole(std::numeric_limits<std::int64_t>::min()),
            "-9223372036854775808");
  EXPECT_EQ(RenderWhole(std::numeric_limits<std::int64_t>::max()),
            "9223372036854775807");
}

TEST(FormatTextTest, FillsEachConversionInOrder) {
  EXPECT_EQ(FormatText("The Addition of %0.1f to %0.1f is %0.1f",
                       {Real(0.5), Real(2), Real(2.5)}),
            "The Addition of 0.5 to 2.0 is 2.5");
  EXPECT_EQ(
      FormatText("%f|%.2f|%0.2f|%0.4f", {Real(1), Real(1), Real(1), Real(1)}),
      "1.000000|1.00|1.00|1.0000");
  EXPECT_EQ(FormatText("The Remainder is %0.1i", {Whole(-1)}),
            "The Remainder is -1");
  EXPECT_EQ(FormatText("The Result is %0.1lli",
                       {Whole(std::numeric_limits<std::int64_t>::min())}),
            "The Result is -9223372036854775808");
  EXPECT_EQ(FormatText("The Sine of Your Angle \"%f\" is %0.2f",
                       {Real(30), Real(0.5)}),
            "The Sine of Your Angle \"30.000000\" is 0.50");
}

TEST(FormatTextTest, LeavesTextWithoutConversionsAlone) {
  EXPECT_EQ(FormatText("100% sure", {}), "100% sure");
  EXPECT_EQ(FormatText("%", {}), "%");
  EXPECT_EQ(FormatText("%0.1f", {}), "%0.1f");
}

}  // namespace
