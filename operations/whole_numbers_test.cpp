// SPDX-License-Identifier: MIT
#include "operations/whole_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace operations {

namespace {

// Checks Power and Remainder directly, with no dialogue, at the limits of their integer types. The
// power tests walk tables grouped into exact results, overflows, and zero or negative exponents,
// and name the failing base and exponent. The remainder tests cover the signs of both operands, a
// zero divisor and the one quotient that does not fit.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

using Kind = PowerResult::Kind;

struct PowerCase {
  std::int64_t base;
  std::int64_t exponent;
  Kind kind;
  std::int64_t value;  // for kValue only
};

TEST(PowerTest, ExactPowersAndTheirEdges) {
  // The negative range reaches one further: for -2 to the 63rd the limit is 2^63, so at magnitude
  // 2^62 the check against limit / 2 still allows the last doubling, which gives kMin64.
  const PowerCase cases[] = {
      {2, 5, Kind::kValue, 32},
      {-2, 3, Kind::kValue, -8},
      {-3, 4, Kind::kValue, 81},
      {10, 18, Kind::kValue, 1000000000000000000},
      {2, 62, Kind::kValue, std::int64_t{1} << 62},
      {-2, 63, Kind::kValue, kMin64},
      {3, 39, Kind::kValue, 4052555153018976267},
      {kMax64, 1, Kind::kValue, kMax64},
      {kMin64, 1, Kind::kValue, kMin64},
      {3037000499, 2, Kind::kValue, 9223372030926249001},  // floor(sqrt(max))
      {-3037000499, 2, Kind::kValue, 9223372030926249001},
      {-2097151, 3, Kind::kValue, -9223358842721533951},
      {-2097152, 3, Kind::kValue, kMin64},  // -(2^21)^3 is -2^63
      {7, 1, Kind::kValue, 7},
  };
  for (const PowerCase& c : cases) {
    const PowerResult power = Power(c.base, c.exponent);
    EXPECT_EQ(power.kind, Kind::kValue) << c.base << "^" << c.exponent;
    EXPECT_EQ(power.value, c.value) << c.base << "^" << c.exponent;
  }
}

TEST(PowerTest, OverflowInsteadOfWrapping) {
  // 3037000500 squared is 9223372037000250000, just above kMax64, while 3037000499 squared still
  // fits. With exponent kMax64 the loop must leave early: base 2 overflows at its 63rd step.
  const PowerCase cases[] = {
      {2, 63, Kind::kOverflow, 0},
      {2, 64, Kind::kOverflow, 0},
      {-2, 64, Kind::kOverflow, 0},
      {-2, 65, Kind::kOverflow, 0},
      {3, 40, Kind::kOverflow, 0},
      {3037000500, 2, Kind::kOverflow, 0},
      {-3037000500, 2, Kind::kOverflow, 0},
      {2097152, 3, Kind::kOverflow, 0},  // 2^63
      {kMin64, 2, Kind::kOverflow, 0},
      {kMax64, 2, Kind::kOverflow, 0},
      {2, kMax64, Kind::kOverflow, 0},
      {-2, kMax64, Kind::kOverflow, 0},
      {kMin64, kMax64, Kind::kOverflow, 0},
  };
  for (const PowerCase& c : cases) {
    EXPECT_EQ(Power(c.base, c.exponent).kind, Kind::kOverflow)
        << c.base << "^" << c.exponent;
  }
}

TEST(PowerTest, ZeroAndNegativeExponents) {
  // These rows pin the order of the checks in Power: exponent 0 comes before everything else, and
  // bases 1 and -1 before the refusal of negative exponents. kMax64 is odd and kMin64 even, which
  // decides the sign for base -1.
  const PowerCase cases[] = {
      {7, 0, Kind::kValue, 1},
      {0, 0, Kind::kValue, 1},
      {kMin64, 0, Kind::kValue, 1},
      {0, 1, Kind::kValue, 0},
      {0, kMax64, Kind::kValue, 0},
      {1, kMax64, Kind::kValue, 1},
      {-1, kMax64, Kind::kValue, -1},
      {-1, kMax64 - 1, Kind::kValue, 1},
      {1, -5, Kind::kValue, 1},
      {1, kMin64, Kind::kValue, 1},
      {-1, -3, Kind::kValue, -1},
      {-1, -4, Kind::kValue, 1},
      {-1, kMin64, Kind::kValue, 1},
      {0, -1, Kind::kNoWhole, 0},
      {2, -1, Kind::kNoWhole, 0},
      {-5, -2, Kind::kNoWhole, 0},
      {kMin64, kMin64, Kind::kNoWhole, 0},
  };
  for (const PowerCase& c : cases) {
    const PowerResult power = Power(c.base, c.exponent);
    EXPECT_EQ(power.kind, c.kind) << c.base << "^" << c.exponent;
    // Only a kValue result carries a power, so the value is left unchecked for kNoWhole.
    if (c.kind == Kind::kValue) {
      EXPECT_EQ(power.value, c.value) << c.base << "^" << c.exponent;
    }
  }
}

TEST(RemainderTest, HasTheSignOfTheDividend) {
  EXPECT_EQ(Remainder(7, 3), 1);
  EXPECT_EQ(Remainder(-7, 3), -1);
  EXPECT_EQ(Remainder(7, -3), 1);
  EXPECT_EQ(Remainder(-7, -3), -1);
  EXPECT_EQ(Remainder(0, 5), 0);
  EXPECT_EQ(Remainder(kMax32, kMin32), kMax32);
  // kMin32 is -kMax32 - 1, so the quotient truncates to -1 and leaves -1.
  EXPECT_EQ(Remainder(kMin32, kMax32), -1);
  EXPECT_EQ(Remainder(kMin32, 2), 0);
}

TEST(RemainderTest, ZeroDivisorAndTheOverflowingQuotient) {
  EXPECT_EQ(Remainder(5, 0), std::nullopt);
  EXPECT_EQ(Remainder(0, 0), std::nullopt);
  // The quotient would be 2^31, one more than kMax32, so Remainder answers 0 without dividing.
  EXPECT_EQ(Remainder(kMin32, -1), 0);
  EXPECT_EQ(Remainder(kMax32, -1), 0);
  EXPECT_EQ(Remainder(-7, -1), 0);
}

}  // namespace

}  // namespace operations
