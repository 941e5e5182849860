// SPDX-License-Identifier: MIT
// The trigonometric functions' constants and argument reduction against GNU
// MPFR: the bits of 2/pi and pi/2, the sine and tangent tables, x * 2/pi modulo
// 4 for hard and random arguments over the whole double range, and the accurate
// path's results. Native builds only.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <vector>

#include "elementary/angle_reduction.h"
#include "elementary/sine_table.h"
#include "elementary/tangent_table.h"
#include "elementary/trigonometric_accurate.h"
#include "elementary/undecided.h"
#include "tests/support/mpfr_comparison.h"
#include "tests/support/mpfr_reference.h"

namespace elementary {
namespace {

constexpr mpfr_prec_t kPrecision = 4000;  // bits, beyond every table
constexpr std::uint64_t kSeed = 0x7219A2;

// An MPFR number of kPrecision bits that frees itself.
class Number {
 public:
  Number() { mpfr_init2(value_, kPrecision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The first `count` words of 32 bits of the fraction of `value` (>= 0),
// most significant first; `value` is consumed.
std::vector<std::uint32_t> FractionWords(mpfr_ptr value, int count) {
  std::vector<std::uint32_t> words;
  mpfr_frac(value, value, MPFR_RNDN);
  for (int i = 0; i < count; ++i) {
    mpfr_mul_2ui(value, value, 32, MPFR_RNDN);
    const unsigned long word = mpfr_get_ui(value, MPFR_RNDZ);
    words.push_back(static_cast<std::uint32_t>(word));
    mpfr_sub_ui(value, value, word, MPFR_RNDN);
  }
  return words;
}

// The fraction words of `value` (consumed) against the `count` of `table`,
// which holds them least significant first.
void ExpectFractionWords(mpfr_ptr value, const std::uint32_t* table,
                         int count) {
  const std::vector<std::uint32_t> words = FractionWords(value, count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(words[i], table[count - 1 - i])
        << "word " << i << " from the top";
  }
  mpfr_free_cache();
}

TEST(TrigonometricMpfrTest, TwoOverPiTableHoldsTheBitsOfTwoOverPi) {
  Number value;
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_ui_div(value.get(), 2, value.get(), MPFR_RNDN);
  ExpectFractionWords(value.get(), kTwoOverPiBits, kTwoOverPiWords);
}

TEST(TrigonometricMpfrTest, HalfPiTableHoldsTheBitsOfHalfPi) {
  Number value;
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_div_2ui(value.get(), value.get(), 1, MPFR_RNDN);
  ExpectFractionWords(value.get(), kHalfPiFractionBits, kHalfPiWords);
}

// Every entry of a table of f(i pi/1024) for i = 0 to `last` against MPFR:
// hi is f rounded to `high_bits` bits and lo the double nearest the rest.
void ExpectStepTable(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
                     const DoubleDouble* table, int last,
                     mpfr_prec_t high_bits) {
  Number value;
  Number rest;
  mpfr_t high;
  mpfr_init2(high, high_bits);
  for (int i = 0; i <= last; ++i) {
    mpfr_const_pi(value.get(), MPFR_RNDN);
    mpfr_mul_ui(value.get(), value.get(), static_cast<unsigned long>(i),
                MPFR_RNDN);
    mpfr_div_ui(value.get(), value.get(), 1024, MPFR_RNDN);
    function(value.get(), value.get(), MPFR_RNDN);
    mpfr_set(high, value.get(), MPFR_RNDN);
    const double hi = mpfr_get_d(high, MPFR_RNDN);
    mpfr_sub_d(rest.get(), value.get(), hi, MPFR_RNDN);
    const double lo = mpfr_get_d(rest.get(), MPFR_RNDN);
    EXPECT_EQ(exact::BitsOf(hi), exact::BitsOf(table[i].hi)) << "step " << i;
    EXPECT_EQ(exact::BitsOf(lo), exact::BitsOf(table[i].lo)) << "step " << i;
  }
  mpfr_clear(high);
  mpfr_free_cache();
}

TEST(TrigonometricMpfrTest, SineTableHoldsRoundedSinesAndTheirRests) {
  static_assert(2 * kSineSteps == 1024);
  ExpectStepTable(mpfr_sin, kSineOfStep, kSineSteps, 53);
}

TEST(TrigonometricMpfrTest, TangentTableHolds27BitTangentsAndTheirRests) {
  static_assert(4 * kTangentSteps == 1024);
  ExpectStepTable(mpfr_tan, kTangentOfStep, kTangentSteps, 27);
}

// Arguments for the reduction: the hardest floats, degree-converted angles
// and doubles (nearest a multiple of pi/2), the range's ends, and random
// doubles from 2^-27 to the largest.
std::vector<double> ReductionArguments() {
  std::vector<double> arguments = {
      0x1.f37c8ap+95,          0x1.47d0fep+34,
      0x1.f9cbe2p+7,           0x1.fffffep+127,
      0x1.6c6cbc45dc8dep+5,    0x1.39c6fd67805a7p+18,
      0x1.1df4690735697p+122,  0x1.6ac5b262ca1ffp+849,
      0x1.fffffffffffffp+1023, 0x1p-27,
      0x1.921fb54442d18p+0,    0x1p+20};
  SplitMix64 generator(kSeed);
  while (arguments.size() < 2000) {
    const double x = exact::FromBits(generator.Next() >> 1);
    if (x >= 0x1p-27 && TakesAccuratePath(x)) arguments.push_back(x);
  }
  return arguments;
}

// x * 2/pi modulo 4, from weight 2 down to 2^-126, as two 64-bit words.
void ExactQuarterTurns(double x, std::uint64_t& high, std::uint64_t& low) {
  Number turns;
  Number scratch;
  mpfr_const_pi(turns.get(), MPFR_RNDN);
  mpfr_ui_div(turns.get(), 2, turns.get(), MPFR_RNDN);
  mpfr_mul_d(turns.get(), turns.get(), x, MPFR_RNDN);
  // Modulo 4, then the leading 64 bits and the next 64.
  mpfr_div_2ui(turns.get(), turns.get(), 2, MPFR_RNDN);
  mpfr_frac(turns.get(), turns.get(), MPFR_RNDN);
  mpfr_mul_2ui(turns.get(), turns.get(), 32, MPFR_RNDN);
  std::uint64_t words[4];
  for (std::uint64_t& word : words) {
    word = mpfr_get_ui(turns.get(), MPFR_RNDZ);
    mpfr_sub_ui(turns.get(), turns.get(), static_cast<unsigned long>(word),
                MPFR_RNDN);
    mpfr_mul_2ui(turns.get(), turns.get(), 32, MPFR_RNDN);
  }
  high = words[0] << 32 | words[1];
  low = words[2] << 32 | words[3];
}

// The product of every window lies below x * 2/pi (modulo 4) by less than
// 2^(53 - point): compared as 128-bit numbers in units of 2^-126, the
// difference is at most 2^(179 - point), or 1 where that is below a unit.
TEST(TrigonometricMpfrTest, ReductionGivesTheExactQuarterTurns) {
  for (const double x : ReductionArguments()) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    ExactQuarterTurns(x, high, low);
    for (const int words : {6, 12, kMaxWindowWords}) {
      QuarterTurns turns;
      MultiplyByTwoOverPi(x, words, turns);
      const std::uint64_t our_high =
          exact::BitsFrom(View(turns), turns.point - 62);
      const std::uint64_t our_low =
          exact::BitsFrom(View(turns), turns.point - 126);
      const std::uint64_t borrow = low < our_low ? 1 : 0;
      const int slack_bits = 179 - turns.point;
      const std::uint64_t slack =
          slack_bits > 0 ? std::uint64_t{1} << slack_bits : 1;
      EXPECT_EQ(high - our_high - borrow, 0u)
          << std::hexfloat << x << " with " << words << " words";
      EXPECT_LE(low - our_low, slack)
          << std::hexfloat << x << " with " << words << " words";
    }
  }
  mpfr_free_cache();
}

TEST(TrigonometricMpfrTest, AccuratePathMatchesMpfr) {
  ExpectAccuratePathMatchesMpfrOnSample(
      kSeed, [](float angle) { return double{angle}; });
}

}  // namespace
}  // namespace elementary
