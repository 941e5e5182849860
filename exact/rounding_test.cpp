// SPDX-License-Identifier: MIT
#include "exact/rounding.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "exact/bits.h"
#include "exact/natural.h"
#include "exact/uint128.h"

namespace exact {
namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The same 128 bits as four limbs, least significant first: each rounding is
// checked on both kinds of value.
struct FourLimbs {
  std::uint32_t limb[4];
};

FourLimbs LimbsOf(const Uint128& n) {
  return {{static_cast<std::uint32_t>(n.low),
           static_cast<std::uint32_t>(n.low >> 32),
           static_cast<std::uint32_t>(n.high),
           static_cast<std::uint32_t>(n.high >> 32)}};
}

Limbs View(const FourLimbs& n) { return {n.limb, 4}; }

Natural<4> NaturalFrom(const Uint128& n) {
  const FourLimbs four = LimbsOf(n);
  Natural<4> natural;
  for (int i = 0; i < 4; ++i) natural.limb[i] = four.limb[i];
  natural.size = 4;
  Trim(natural);
  return natural;
}

TEST(RoundAt, NearestTiesToEvenWithSticky) {
  struct Case {
    Uint128 value;
    int position;
    bool sticky;
    std::uint64_t rounded;
  };
  const Case cases[] = {
      {{0, 0b1011}, 1, false, 0b110},   // tie, odd: up
      {{0, 0b1001}, 1, false, 0b100},   // tie, even: stays
      {{0, 0b1001}, 1, true, 0b101},    // the sticky puts it above the tie
      {{0, 0b1010}, 2, false, 0b10},    // tie, even
      {{0, 0b1110}, 2, false, 0b100},   // tie, odd
      {{0, 0b10011}, 2, false, 0b101},  // above half
      {{0, 0b10001}, 2, false, 0b100},  // below half
      {{0, 0b10101}, 2, false, 0b101},  // below half, odd: stays
      {{0, 0b10000}, 2, true, 0b100},   // the sticky alone never rounds up
      {{0, 1}, 1, false, 0},
      {{0, 3}, 1, false, 2},
      {{0, 5}, 0, true, 5},  // nothing dropped but the sticky
      {{0, 5}, -3, false, 40},
      {{0, 0}, 10, true, 0},
      // Across the two halves: the half bit at 63, the kept ones from 64.
      {{7, kTop}, 64, false, 8},
      {{6, kTop}, 64, false, 6},
      {{6, kTop + 1}, 64, false, 7},
      {{6, kTop}, 64, true, 7},
      {{6, kTop - 1}, 64, true, 6},
      {{1, 0}, 65, false, 0},  // the half bit at 64
      {{3, 0}, 65, false, 2},
      {{kTop, 0}, 128, false, 0},  // the half bit at 127
      {{kTop, 1}, 128, false, 1},
      {{1, kOnes}, 1, false, 0},  // 2^64 - 1/2 rounds to 2^64, which wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundAt(c.value, c.position, c.sticky), c.rounded)
        << c.value.high << ":" << c.value.low << " at " << c.position;
    EXPECT_EQ(RoundAt(View(LimbsOf(c.value)), c.position, c.sticky), c.rounded)
        << c.value.high << ":" << c.value.low << " at " << c.position;
  }
}

TEST(ShiftRightRounded, NearestTiesToEvenGrowingALimb) {
  struct Case {
    Uint128 value;
    int bits;
    Uint128 rounded;
  };
  const Uint128 mixed = {0x0123456789ABCDEF, 0xFEDCBA9876543210};
  const Case cases[] = {
      {{0, 0}, 1, {0, 0}},
      {{0, 1}, 1, {0, 0}},  // 1/2 to the even 0
      {{0, 3}, 1, {0, 2}},
      {{0, 5}, 1, {0, 2}},
      {{0, 0xFFFFFFFF}, 1, {0, 0x80000000}},
      {{0, kOnes}, 32, {0, std::uint64_t{1} << 32}},
      {{0xFFFFFFFF, kOnes}, 32, {1, 0}},  // rounds up into a third limb
      {{std::uint64_t{1} << 35, 0}, 100, {0, 0}},  // exactly 1/2
      {{std::uint64_t{1} << 35, 1}, 100, {0, 1}},
      {{std::uint64_t{3} << 35, 0}, 100, {0, 2}},
      {mixed, 33, {0x91A2B3, 0xC4D5E6F7FF6E5D4C}},
      {mixed, 63, {0, 0x02468ACF13579BE0}},
      {mixed, 64, {0, 0x0123456789ABCDF0}},
      {mixed, 65, {0, 0x0091A2B3C4D5E6F8}},
      {mixed, 127, {0, 0}},
  };
  for (const Case& c : cases) {
    Natural<4> n = NaturalFrom(c.value);
    ShiftRightRounded(n, c.bits);
    const Natural<4> expected = NaturalFrom(c.rounded);
    ASSERT_EQ(n.size, expected.size) << "shift by " << c.bits;
    for (int i = 0; i < n.size; ++i) {
      EXPECT_EQ(n.limb[i], expected.limb[i]) << "limb " << i;
    }
  }
}

TEST(RoundToBits, SignificandOfExactlyBitsUnlessAtTheLeastPlace) {
  constexpr int kNoLeast = -100000;
  struct Case {
    Uint128 value;
    int exponent, bits;
    bool sticky;
    int least_exponent;
    std::uint64_t significand;
    int rounded_exponent;
  };
  const Case cases[] = {
      {{0, 5}, 0, 3, false, kNoLeast, 5, 0},
      {{0, 5}, 7, 8, false, kNoLeast, 160, 2},  // widened to 8 bits
      {{0, 0b1011}, 0, 3, false, kNoLeast, 0b110, 1},
      {{0, 0b1001}, 0, 3, false, kNoLeast, 0b100, 1},
      {{0, 0b1001}, 0, 3, true, kNoLeast, 0b101, 1},
      // Rounding up past the top: 2^bits becomes 2^(bits - 1) one place up.
      {{0, 0b1111}, 0, 3, false, kNoLeast, 0b100, 2},
      {{0, 3}, 0, 1, false, kNoLeast, 1, 2},
      {{0, 2}, 0, 1, false, kNoLeast, 1, 1},
      // 64 bits: the sum wraps to 0 on the way.
      {{1, kOnes}, 0, 64, false, kNoLeast, kTop, 2},
      {{0, kOnes}, 0, 64, true, kNoLeast, kOnes, 0},
      {{0, 1}, 0, 64, false, kNoLeast, kTop, -63},
      {{kOnes, kOnes}, -10, 64, false, kNoLeast, kTop, 55},
      {{kOnes, kTop}, 0, 64, false, kNoLeast, kTop, 65},           // a tie, odd
      {{kOnes - 1, kTop}, 0, 64, false, kNoLeast, kOnes - 1, 64},  // even
      {{kOnes, kTop - 1}, 0, 64, false, kNoLeast, kOnes, 64},
      // The least exponent stops the rounding at its place.
      {{0, 0b1011}, -10, 53, false, -8, 3, -8},
      {{0, 1}, -10, 53, false, -8, 0, -8},
      {{0, 2}, -10, 53, false, -8, 0, -8},  // a tie to the even 0
      {{0, 6}, -10, 53, false, -8, 2, -8},  // a tie to the even 2
      {{0, 2}, -10, 53, true, -8, 1, -8},
      {{0, 0b111}, -10, 2, false, -8, 2, -8},
      {{0, 0b111}, -10, 2, false, -9, 2, -8},  // the carry, unclamped
  };
  for (const Case& c : cases) {
    const Rounded r =
        RoundToBits(c.value, c.exponent, c.bits, c.sticky, c.least_exponent);
    EXPECT_EQ(r.significand, c.significand)
        << c.value.high << ":" << c.value.low << " to " << c.bits << " bits";
    EXPECT_EQ(r.exponent, c.rounded_exponent)
        << c.value.high << ":" << c.value.low << " to " << c.bits << " bits";
    const Rounded s = RoundToBits(View(LimbsOf(c.value)), c.exponent, c.bits,
                                  c.sticky, c.least_exponent);
    EXPECT_EQ(s.significand, c.significand);
    EXPECT_EQ(s.exponent, c.rounded_exponent);
  }
}

TEST(RoundToDouble, NearestEvenIntoTheSubnormalsAndToInfinity) {
  const double kInf = Infinity(false);
  constexpr std::uint64_t kTwo53 = std::uint64_t{1} << 53;
  constexpr std::uint64_t kTwo52 = std::uint64_t{1} << 52;
  struct Case {
    Uint128 value;
    int exponent;
    bool sticky;
    double expected;
  };
  const Case cases[] = {
      {{0, 0}, 0, false, 0.0},
      {{0, 0}, 0, true, 0.0},
      {{0, 1}, 0, false, 1.0},
      {{0, 3}, -2, false, 0.75},
      {{0, kTwo53 + 1}, 0, false, 0x1p53},      // tie, even
      {{0, kTwo53 + 3}, 0, false, 0x1p53 + 4},  // tie, odd
      {{0, kTwo53 + 1}, 0, true, 0x1p53 + 2},
      {{0, kOnes}, 0, false, 0x1p64},  // carries past the top
      {{kOnes, kOnes}, 0, false, 0x1p128},
      {{1, 0x800}, 0, false, 0x1p64},  // tie, even, in the high half
      {{1, 0x801}, 0, false, 0x1p64 + 0x1p12},
      // The subnormals.
      {{0, 1}, -1074, false, 0x1p-1074},
      {{0, 1}, -1075, false, 0.0},  // half the least: the even 0
      {{0, 1}, -1075, true, 0x1p-1074},
      {{0, 3}, -1076, false, 0x1p-1074},
      {{0, 1}, -1076, false, 0.0},
      {{0, 3}, -1075, false, 0x1p-1073},  // 1.5 to 2
      {{0, 5}, -1075, false, 0x1p-1073},  // 2.5 to 2
      {{0, kTwo52 - 1}, -1074, false, FromBits(0x000FFFFFFFFFFFFF)},
      {{kTop, 0}, -1201, false, 0x1p-1074},
      {{kTop, 0}, -1202, false, 0.0},
      {{kTop, 0}, -1202, true, 0x1p-1074},
      // The least normal: reached exactly, and by rounding up.
      {{0, 1}, -1022, false, 0x1p-1022},
      {{0, kTwo52}, -1074, false, 0x1p-1022},
      {{0, kTwo53 - 1}, -1075, false, 0x1p-1022},  // a tie, odd
      {{0, 2 * kTwo53 - 1}, -1076, false, 0x1p-1022},
      {{0, kTwo53 - 3}, -1075, false, FromBits(0x000FFFFFFFFFFFFE)},  // tie
      // The largest double, the midpoint above it, and beyond.
      {{0, kTwo53 - 1}, 971, false, FromBits(0x7FEFFFFFFFFFFFFF)},
      {{0, 4 * kTwo53 - 3}, 969, false, FromBits(0x7FEFFFFFFFFFFFFF)},
      {{0, 2 * kTwo53 - 1}, 970, false, kInf},  // the tie rounds to 2^1024
      {{0, 1}, 1023, false, 0x1p1023},
      {{0, 1}, 1024, false, kInf},
      {{0, 3}, 1023, false, kInf},  // 1.5 2^1024: no exponent field holds it
      {{kOnes, kOnes}, 896, false, kInf},
      {{0, 1}, 2000, false, kInf},
      {{0, 1}, -2000, true, 0.0},
  };
  for (const Case& c : cases) {
    for (const bool negative : {false, true}) {
      const double expected = negative ? -c.expected : c.expected;
      EXPECT_EQ(BitsOf(RoundToDouble(c.value, c.exponent, negative, c.sticky)),
                BitsOf(expected))
          << c.value.high << ":" << c.value.low << " * 2^" << c.exponent;
      EXPECT_EQ(BitsOf(RoundToDouble(View(LimbsOf(c.value)), c.exponent,
                                     negative, c.sticky)),
                BitsOf(expected))
          << c.value.high << ":" << c.value.low << " * 2^" << c.exponent;
    }
  }
}

}  // namespace
}  // namespace exact
