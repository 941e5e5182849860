// SPDX-License-Identifier: MIT
#include "exact/natural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "tests/support/bit_queries.h"

namespace exact {
namespace {

using LimbVector = std::vector<std::uint32_t>;
// The largest limb, 2^32 - 1, which is also the mask for the low 32 bits in SchoolbookProduct.
// Limbs are listed least significant first throughout, so {0, 1} is 2^32 and {kOnes, kOnes} is
// 2^64 - 1.
constexpr std::uint32_t kOnes = 0xFFFFFFFF;

// A limb for the random cases: zero and all ones as often as any other
// value, since they are where the carries and borrows start and run.
std::uint32_t RandomLimb(std::mt19937_64& random) {
  // One draw serves both choices without overlap: its low two bits pick the case and its high 32
  // bits become the limb.
  const std::uint64_t r = random();
  switch (r % 4) {
    case 0:
      return 0;
    case 1:
      return kOnes;
    default:
      return static_cast<std::uint32_t>(r >> 32);
  }
}

// Takes one draw per limb, so a test with a fixed seed sees the same limbs on each run. Adding or
// removing a draw changes all the cases after it.
LimbVector RandomLimbs(std::mt19937_64& random, int count) {
  LimbVector a(static_cast<std::size_t>(count));
  for (std::uint32_t& limb : a) limb = RandomLimb(random);
  return a;
}

// Signed, so that bounds such as 32 * Count(a) compare correctly with bit positions that may be
// negative.
int Count(const LimbVector& a) { return static_cast<int>(a.size()); }

// Bit k of the limbs, zero outside them: the reference for the shifts and
// the bit queries, one bit at a time.
bool BitAt(const LimbVector& a, int k) {
  // This must come before the indexing: ShiftedBitByBit asks for k - shift, which is negative at
  // the low end of a left shift and past the top limb at the high end of a right shift.
  if (k < 0 || k >= 32 * Count(a)) return false;
  return ((a[static_cast<std::size_t>(k / 32)] >> (k % 32)) & 1) != 0;
}

// The limbs shifted by `shift` places (left when positive), bit by bit,
// keeping the same count of limbs.
LimbVector ShiftedBitByBit(const LimbVector& a, int shift) {
  LimbVector r(a.size(), 0);
  for (int k = 0; k < 32 * Count(a); ++k) {
    // Bit k of the result comes from bit k - shift of a: with shift 33, bit 33 (bit 1 of limb 1)
    // is bit 0 of a. Bits that would land outside the limbs are dropped, because k stays inside
    // them.
    if (BitAt(a, k - shift))
      r[static_cast<std::size_t>(k / 32)] |= 1u << (k % 32);
  }
  return r;
}

// The full product by schoolbook multiplication, each 64-bit partial
// product added into place with a carry chain of its own.
LimbVector SchoolbookProduct(const LimbVector& a, const LimbVector& b) {
  // A product of m and n limbs fits m + n limbs. The partial sums don't exceed the full product,
  // so the carry chain below runs out before k passes the end.
  LimbVector product(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      std::uint64_t add = std::uint64_t{a[i]} * b[j];
      // The chain ends as soon as nothing is left to add, and a zero partial product skips it
      // altogether.
      for (std::size_t k = i + j; add != 0; ++k) {
        const std::uint64_t sum = product[k] + (add & kOnes);
        product[k] = static_cast<std::uint32_t>(sum);
        // The high half moves up one limb together with the carry out of this one. That can't
        // overflow: the high half of a 32 by 32 bit product is at most 2^32 - 2, and the carry is
        // at most 1.
        add = (add >> 32) + (sum >> 32);
      }
    }
  }
  return product;
}

TEST(AddAndSubtractLimbs, CarryAndBorrowAcrossEveryLimb) {
  struct Case {
    LimbVector a, b, sum;
    std::uint32_t carry;
  };
  const Case cases[] = {
      {{kOnes, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0},
      {{kOnes, kOnes, kOnes}, {1, 0, 0}, {0, 0, 0}, 1},
      {{kOnes, kOnes, 5}, {1, 0, 0}, {0, 0, 6}, 0},
      {{kOnes, kOnes, 0}, {kOnes, kOnes, 0}, {0xFFFFFFFE, kOnes, 1}, 0},
      {{kOnes, kOnes, kOnes},
       {kOnes, kOnes, kOnes},
       {0xFFFFFFFE, kOnes, kOnes},
       1},
      // A limb that overflows only with the carry coming into it.
      {{1, kOnes, 0}, {kOnes, 0, 0}, {0, 0, 1}, 0},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    // AddLimbs writes the sum over its first operand, so it works on a copy and c.a stays intact
    // for the check of the difference.
    LimbVector sum = c.a;
    EXPECT_EQ(AddLimbs(sum.data(), c.b.data(), 3), c.carry);
    EXPECT_EQ(sum, c.sum);
    // Subtracting gives a back, borrowing exactly where adding carried.
    LimbVector difference = c.sum;
    // If a + b reached 2^96, the stored sum is a + b - 2^96, which is less than b, so taking b
    // away must borrow. In the second case {0, 0, 0} - {1, 0, 0} gives three limbs of ones and a
    // borrow of 1.
    EXPECT_EQ(SubtractLimbs(difference.data(), c.b.data(), 3), c.carry);
    EXPECT_EQ(difference, c.a);
  }
}

TEST(AddAndSubtractLimbs, SubtractBorrowsAcrossLimbs) {
  struct Case {
    LimbVector a, b, difference;
    std::uint32_t borrow;
  };
  // A final borrow means the limbs hold a - b + 2^96, as in 5 - 6, which leaves all ones. In the
  // case with subtrahend {1, kOnes, 0}, limb 1 has to take away kOnes + 1 = 2^32, which no longer
  // fits a limb: it stays 0 and must still pass a borrow on, turning 7 into 6.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {kOnes, kOnes, 0}, 0},
      {{0, 0, 0}, {1, 0, 0}, {kOnes, kOnes, kOnes}, 1},
      {{5, 0, 0}, {5, 0, 0}, {0, 0, 0}, 0},
      {{0, 1, 0}, {kOnes, 0, 0}, {1, 0, 0}, 0},
      // The borrow into a limb whose subtrahend is all ones.
      {{0, 0, 7}, {1, kOnes, 0}, {kOnes, 0, 6}, 0},
      {{5, 0, 0}, {6, 0, 0}, {kOnes, kOnes, kOnes}, 1},
  };
  for (const Case& c : cases) {
    LimbVector a = c.a;
    EXPECT_EQ(SubtractLimbs(a.data(), c.b.data(), 3), c.borrow);
    EXPECT_EQ(a, c.difference);
  }
}

TEST(MultiplyAddLimbs, CarriesTheTopLimbOut) {
  struct Case {
    LimbVector a;
    std::uint32_t factor, addend;
    LimbVector result;
    std::uint32_t carry;
  };
  // The limbs become a * factor + addend modulo 2^64, and the part above is returned. For {0,
  // 0x80000000}, 2^63 * 2 + 1 = 2^64 + 1 leaves {1, 0} and a carry of 1.
  const Case cases[] = {
      {{7, 0}, 10, 3, {73, 0}, 0},
      {{0, 0}, 0, kOnes, {kOnes, 0}, 0},
      {{0x80000000, 0}, 2, 0, {0, 1}, 0},
      {{0, 0x80000000}, 2, 1, {1, 0}, 1},
      // (2^64 - 1)(2^32 - 1) + 2^32 - 1 = (2^32 - 1) 2^64: the largest carry.
      {{kOnes, kOnes}, kOnes, kOnes, {0, 0}, kOnes},
      {{kOnes, kOnes}, 1, 1, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    LimbVector a = c.a;
    EXPECT_EQ(MultiplyAddLimbs(a.data(), 2, c.factor, c.addend), c.carry);
    EXPECT_EQ(a, c.result);
  }
}

TEST(MultiplyLimbs, MatchesSchoolbookOnRandomLimbs) {
  std::mt19937_64 random(14);
  for (int round = 0; round < 2000; ++round) {
    const LimbVector a =
        RandomLimbs(random, 1 + static_cast<int>(random() % 8));
    const LimbVector b =
        RandomLimbs(random, 1 + static_cast<int>(random() % 8));
    // Stale limbs in the output must not leak into the product.
    LimbVector product(a.size() + b.size(), 0xDEADBEEF);
    // The lengths are drawn separately, so operands of unequal size come up in either order.
    MultiplyLimbs(a.data(), Count(a), b.data(), Count(b), product.data());
    ASSERT_EQ(product, SchoolbookProduct(a, b)) << "round " << round;
  }
  const LimbVector ones(6, kOnes);
  LimbVector product(12, 0);
  MultiplyLimbs(ones.data(), 6, ones.data(), 6, product.data());
  // The closed form below depends on neither multiplication, so it checks the reference as well.
  // Its bits 193 to 383 are set, which makes limb 6, starting at bit 192, 0xFFFFFFFE, and the + 1
  // sets limb 0.
  EXPECT_EQ(product, SchoolbookProduct(ones, ones));
  // (2^192 - 1)^2 = 2^384 - 2^193 + 1.
  EXPECT_EQ(product, (LimbVector{1, 0, 0, 0, 0, 0, 0xFFFFFFFE, kOnes, kOnes,
                                 kOnes, kOnes, kOnes}));
}

TEST(DivideLimbs, QuotientAndRemainder) {
  struct Case {
    LimbVector a;
    std::uint32_t divisor;
    LimbVector quotient;
    std::uint32_t remainder;
  };
  // The remainder of each limb carries down into the next lower one: in {0, 1, 0} / 2, limb 1
  // gives 0 and leaves 1, which counts as 2^32 in limb 0 and gives 0x80000000. The quotient keeps
  // all three limbs, with zeros on top.
  const Case cases[] = {
      {{5, 0, 0}, 3, {1, 0, 0}, 2},
      {{0, 1, 0}, 2, {0x80000000, 0, 0}, 0},
      {{kOnes, kOnes, kOnes}, kOnes, {1, 1, 1}, 0},
      {{1, 1, 0}, kOnes, {1, 0, 0}, 2},
      {{0x63100000, 0x6BC75E2D, 0x00000005}, 7, {0x32B92492, 0xC6410D74, 0}, 2},
      {{4, 0, 0}, 5, {0, 0, 0}, 4},
      {{9, 8, 7}, 1, {9, 8, 7}, 0},
  };
  for (const Case& c : cases) {
    LimbVector a = c.a;
    EXPECT_EQ(DivideLimbs(a.data(), 3, c.divisor), c.remainder);
    EXPECT_EQ(a, c.quotient);
  }
  // quotient * divisor + remainder gives back the dividend.
  std::mt19937_64 random(5);
  for (int round = 0; round < 1000; ++round) {
    const LimbVector a = RandomLimbs(random, 4);
    // RandomLimb returns 0 in a quarter of the draws; setting the low bit turns that into 1, so
    // the divisor is never zero.
    const std::uint32_t divisor = RandomLimb(random) | 1;
    LimbVector q = a;
    const std::uint32_t remainder = DivideLimbs(q.data(), 4, divisor);
    // Without this bound, a quotient that is too small with a remainder that is too large would
    // also pass the multiplication back.
    ASSERT_LT(remainder, divisor);
    // Rebuilds the dividend in q itself. The carry must be 0 because the dividend fitted four
    // limbs.
    ASSERT_EQ(MultiplyAddLimbs(q.data(), 4, divisor, remainder), 0u);
    ASSERT_EQ(q, a);
  }
}

TEST(ShiftLimbs, InPlaceByEveryKindOfDistance) {
  // Multiples of 32 move whole limbs and leave no shift within a limb, where a shift by 32 minus
  // the rest would be undefined for a 32-bit value. 128 and 200 push out every bit of the four
  // limbs.
  const int distances[] = {0, 1, 31, 32, 33, 63, 64, 65, 127, 128, 200};
  std::mt19937_64 random(32);
  for (int round = 0; round < 50; ++round) {
    const LimbVector a = RandomLimbs(random, 4);
    for (const int bits : distances) {
      LimbVector left = a;
      ShiftLeftLimbs(left.data(), 4, bits);
      EXPECT_EQ(left, ShiftedBitByBit(a, bits)) << "left by " << bits;
      LimbVector right = a;
      ShiftRightLimbs(right.data(), 4, bits);
      // A negative distance makes the same reference shift right.
      EXPECT_EQ(right, ShiftedBitByBit(a, -bits)) << "right by " << bits;
    }
  }
}

TEST(NegateLimbs, TwosComplement) {
  struct Case {
    LimbVector a, negated;
  };
  // Negation inverts the limbs and adds 1. {5, 0, 7} inverts to {0xFFFFFFFA, kOnes, 0xFFFFFFF8},
  // and the 1 stops in limb 0; for {0, 1, 0} it carries through limb 0 into limb 1. Zero and 2^95
  // are their own negatives modulo 2^96.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 0, 0}, {kOnes, kOnes, kOnes}},
      {{0, 1, 0}, {0, kOnes, kOnes}},
      {{0, 0, 0x80000000}, {0, 0, 0x80000000}},
      {{kOnes, kOnes, kOnes}, {1, 0, 0}},
      {{5, 0, 7}, {0xFFFFFFFB, kOnes, 0xFFFFFFF8}},
  };
  for (const Case& c : cases) {
    LimbVector a = c.a;
    NegateLimbs(a.data(), 3);
    EXPECT_EQ(a, c.negated);
    // a + (-a) = 0, with a carry out unless a is 0.
    EXPECT_EQ(AddLimbs(a.data(), c.a.data(), 3),
              IsZeroLimbs(c.a.data(), 3) ? 0u : 1u);
    // Must follow the addition above, which has replaced the negated limbs with the sum.
    EXPECT_TRUE(IsZeroLimbs(a.data(), 3));
  }
}

TEST(KeepBitsBelow, ClearsFromThePositionUp) {
  const LimbVector ones(3, kOnes);
  // Positions at or below 0 clear everything, and those from 96 up change nothing. Position 33
  // leaves {kOnes, 1, 0}.
  const int positions[] = {-5, 0, 1, 31, 32, 33, 64, 95, 96, 200};
  for (const int position : positions) {
    LimbVector a = ones;
    KeepBitsBelow(a.data(), 3, position);
    for (int k = 0; k < 96; ++k) {
      ASSERT_EQ(BitAt(a, k), k < position) << "bit " << k << ", " << position;
    }
  }
}

TEST(CompareLimbs, TheHighestDifferingLimbDecides) {
  struct Case {
    LimbVector a, b;
    int order;
  };
  // The lower limbs often point the other way, so a comparison starting from the bottom would
  // fail. The results are matched exactly, so any other negative or positive number would fail
  // too.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 0},         {{kOnes, kOnes, 1}, {0, 0, 2}, -1},
      {{0, 0, 2}, {kOnes, kOnes, 1}, 1}, {{2, 5, 9}, {3, 5, 9}, -1},
      {{2, 5, 9}, {2, 5, 9}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareLimbs(c.a.data(), c.b.data(), 3), c.order);
  }
  // No limbs count as zero, and the null pointer must not be read.
  EXPECT_TRUE(IsZeroLimbs(nullptr, 0));
  EXPECT_FALSE(IsZeroLimbs(LimbVector{0, 0, 1}.data(), 3));
}

TEST(DivideToBits, TruncatedQuotientByLongDivision) {
  struct Case {
    LimbVector remainder, divisor;
    int bits;
    LimbVector quotient;
  };
  // The quotient is remainder * 2^bits / divisor, rounded down. For 2/3 with 63 bits that is 2^64
  // / 3 = 0x5555555555555555, and 2^70 is bit 6 of limb 2, or 0x40.
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}, 0, {1, 0, 0}},
      // 2/3 to 64 bits: 0.0101...
      {{2, 0, 0}, {3, 0, 0}, 63, {0x55555555, 0x55555555, 0}},
      // Equal operands give 2^bits.
      {{9, 8, 7}, {9, 8, 7}, 70, {0, 0, 0x40}},
      // The quotient above 1 (the top bit at `bits`) and below it.
      {{0x9ABCDEF0, 0x12345678, 0x7FFFFFFF},
       {0x00000001, 0x00000000, 0x40000000},
       70,
       {0x3456789A, 0xFFFFFF12, 0x0000007F}},
      {{0xFFFFFFFF, 0x00000000, 0x5A5A5A5A},
       {0x00000000, 0xFFFFFFFF, 0x6B6B6B6B},
       80,
       {0xC12C8622, 0xBD006352, 0x0000D753}},
  };
  for (const Case& c : cases) {
    LimbVector remainder = c.remainder;
    LimbVector quotient(3, 0);
    DivideToBits(remainder.data(), c.divisor.data(), 3, quotient.data(),
                 c.bits);
    EXPECT_EQ(quotient, c.quotient) << c.bits << " bits";
  }
}

// Every position from far below the limbs to far above them, against the
// limbs read one bit at a time.
TEST(LimbsView, BitsFromAnyBitBelowAndHighestSetBit) {
  // The pattern {0, 0, 0x10, 0} has a zero top limb, so its highest set bit is 64 + 4 = 68 and
  // must be found below that limb.
  const LimbVector patterns[] = {
      {},
      {0},
      {1},
      {0x80000000},
      {0x89ABCDEF, 0x01234567, 0xFEDCBA98},
      {0, 0, 0x10, 0},
      {kOnes, kOnes, kOnes, kOnes},
  };
  for (const LimbVector& a : patterns) {
    ExpectBitQueriesMatchTheBits(
        Limbs{a.data(), Count(a)}, 32 * Count(a),
        [&a](int k) { return BitAt(a, k); }, -100, 230);
  }
}

// n is exactly these limbs: `size` counts them and the highest is nonzero.
template <int N>
void ExpectLimbs(const Natural<N>& n, const LimbVector& limbs) {
  // A wrong size ends this helper before the limbs are read with it. The calling test still goes
  // on to its next line.
  ASSERT_EQ(n.size, Count(limbs));
  EXPECT_EQ(LimbVector(n.limb, n.limb + n.size), limbs);
}

TEST(Natural, NaturalOfTrimsTheTopLimbs) {
  ExpectLimbs(NaturalOf<4>(0), {});
  ExpectLimbs(NaturalOf<4>(1), {1});
  ExpectLimbs(NaturalOf<4>(0xFFFFFFFF), {kOnes});
  ExpectLimbs(NaturalOf<4>(std::uint64_t{1} << 32), {0, 1});
  // The largest 64-bit value fills both limbs of the capacity.
  ExpectLimbs(NaturalOf<2>(~std::uint64_t{0}), {kOnes, kOnes});
}

TEST(Natural, MultiplyAddGrowsAndTrims) {
  Natural<8> n = NaturalOf<8>(0);
  MultiplyAdd(n, 10, 7);
  ExpectLimbs(n, {7});
  MultiplyAdd(n, 0, 0);
  ExpectLimbs(n, {});
  // Each step makes n = 10 n + digit, so "12" goes from 1 to 10 * 1 + 2 = 12. The first digit
  // starts from a number with no limbs, so the addend alone has to create one.
  for (const char digit : std::string_view("123456789012345678901234567890")) {
    MultiplyAdd(n, 10, static_cast<std::uint32_t>(digit - '0'));
  }
  ExpectLimbs(n, {0x4E3F0AD2, 0xC373E0EE, 0x8EE90FF6, 0x00000001});
  Natural<8> power = NaturalOf<8>(1);
  for (int i = 0; i < 30; ++i) MultiplyAdd(power, 10, 0);
  ExpectLimbs(power, {0x40000000, 0x4674EDEA, 0x9F2C9CD0, 0x0000000C});
  // A carry that makes a new top limb.
  Natural<8> ones = NaturalOf<8>(~std::uint64_t{0});
  MultiplyAdd(ones, 1, 1);
  ExpectLimbs(ones, {0, 0, 1});
}

TEST(Natural, MultiplyByPowerOf5) {
  struct Case {
    std::uint64_t start;
    int power;
    LimbVector limbs;
  };
  // The powers sit on both sides of the limb boundaries: 5^13 is the last to fit 32 bits and 5^27
  // the last to fit 64, so 14 and 28 each add a limb. 5^100 has 233 bits, or 8 of the 10 limbs.
  const Case cases[] = {
      {1, 0, {1}},
      {1, 1, {5}},
      {1, 12, {0x0E8D4A51}},
      {1, 13, {0x48C27395}},
      {1, 14, {0x6BCC41E9, 0x00000001}},
      {1, 26, {0x320334B9, 0x14ADF4B7}},
      {1, 27, {0xFA10079D, 0x6765C793}},
      {1, 28, {0xE2502611, 0x04FCE5E3, 0x00000002}},
      {1,
       100,
       {0x8A82E8F1, 0xCAAB2430, 0x08E211A7, 0xBF38ACE4, 0x784C4CE0, 0x37CEB0B2,
        0x9AD2594C, 0x00000124}},
      {3, 13, {0xDA475ABF}},
      {0, 40, {}},
  };
  for (const Case& c : cases) {
    Natural<10> n = NaturalOf<10>(c.start);
    MultiplyByPowerOf5(n, c.power);
    ExpectLimbs(n, c.limbs);
  }
}

TEST(Natural, ShiftsGrowAndTrim) {
  struct Case {
    std::uint64_t start;
    int bits;
    LimbVector limbs;
  };
  // A shift by 100 is three whole limbs and 4 bits, so 1 becomes 0x10 in limb 3. Zero must stay
  // without limbs instead of gaining zero ones.
  const Case left[] = {
      {0, 100, {}},
      {1, 0, {1}},
      {1, 31, {0x80000000}},
      {1, 32, {0, 1}},
      {kOnes, 1, {0xFFFFFFFE, 1}},
      {1, 100, {0, 0, 0, 0x10}},
      {~std::uint64_t{0}, 64, {0, 0, kOnes, kOnes}},
  };
  for (const Case& c : left) {
    Natural<6> n = NaturalOf<6>(c.start);
    ShiftLeft(n, c.bits);
    ExpectLimbs(n, c.limbs);
  }
  // The size has to drop with the value: 2^63 shifted by 32 is 2^31 in one limb, and shifted by 64
  // it has no limbs left.
  const Case right[] = {
      {std::uint64_t{1} << 63, 32, {0x80000000}},
      {std::uint64_t{1} << 63, 63, {1}},
      {std::uint64_t{1} << 63, 64, {}},
      {0x123456789, 4, {0x12345678}},
  };
  for (const Case& c : right) {
    Natural<6> n = NaturalOf<6>(c.start);
    ShiftRight(n, c.bits);
    ExpectLimbs(n, c.limbs);
  }
}

TEST(Natural, DivideTrimsAndGivesTheRemainder) {
  Natural<4> n = NaturalOf<4>(1);
  // Builds 10^20, which takes three limbs, while its quotient by 7 takes two, so the division has
  // to trim.
  for (int i = 0; i < 20; ++i) MultiplyAdd(n, 10, 0);
  EXPECT_EQ(Divide(n, 7), 2u);  // 10^20 = 7 * 14285714285714285714 + 2
  ExpectLimbs(n, {0x32B92492, 0xC6410D74});
  Natural<4> two_to_32 = NaturalOf<4>(std::uint64_t{1} << 32);
  EXPECT_EQ(Divide(two_to_32, 2), 0u);
  ExpectLimbs(two_to_32, {0x80000000});
  Natural<4> five = NaturalOf<4>(5);
  EXPECT_EQ(Divide(five, 7), 5u);
  ExpectLimbs(five, {});
}

TEST(Natural, CompareBySizeThenLimbs) {
  struct Case {
    std::uint64_t a, b;
    int order;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, 1, -1},
      {std::uint64_t{1} << 32, kOnes, 1},  // more limbs
      {0x500000001, 0x400000002, 1},       // the top limb decides
      {0x400000001, 0x400000002, -1},
      {0x400000002, 0x400000002, 0},
  };
  for (const Case& c : cases) {
    // Comparing sizes first is right only for trimmed numbers, which NaturalOf gives: with a zero
    // limb on top, a smaller value could count as the larger.
    EXPECT_EQ(Compare(NaturalOf<4>(c.a), NaturalOf<4>(c.b)), c.order)
        << c.a << " against " << c.b;
  }
}

}  // namespace
}  // namespace exact
