// SPDX-License-Identifier: MIT
#include "elementary/trigonometric_accurate.h"

#include <cstdint>
#include <optional>

#include "elementary/angle_reduction.h"
#include "elementary/undecided.h"
#include "exact/bits.h"
#include "exact/fixed_point.h"
#include "exact/natural.h"

namespace elementary {
namespace {

// Precision levels: fixed-point numbers of `limbs` 32-bit limbs, one of them
// the integer part, from a window of `words` words of 2/pi. The window is at
// least limbs + 4 words long, so the reduction's own error (below
// 2^(53 - point), point >= 32 words - 33) is far below the last fraction bit.
// The last level, 736 fraction bits, is far beyond the 2^-118 relative that
// the hardest cases known need, even for a tangent's quotient of two small
// sines and cosines.
template <int Limbs, int Words>
struct Level {
  static constexpr int kLimbs = Limbs;
  static constexpr int kWords = Words;
  using Fixed = exact::FixedPoint<Limbs>;
};
static_assert(24 + 4 <= kMaxWindowWords);

// The errors of the series, in units of the last fraction bit, stay below
// 2^kSeriesErrorBits: the reduced argument is within 3.1 units, each term
// t_k = t_(k-1) r / k within 7.1 units, at most kMaxTerms terms are summed,
// and the first term computed as zero bounds what is left.
constexpr int kSeriesErrorBits = 12;
constexpr int kMaxTerms = 300;

// 2^bit units in the last place of a fixed-point number; from the integer
// part on, the largest number instead, which no rounding test accepts as an
// error bound (it reaches below zero or past the integer part).
template <int L>
exact::FixedPoint<L> PowerOfTwoUnits(int bit) {
  exact::FixedPoint<L> a{};
  if (bit >= exact::FixedPoint<L>::kFractionBits) {
    for (std::uint32_t& limb : a.limb) limb = ~std::uint32_t{0};
    return a;
  }
  a.limb[bit / 32] = std::uint32_t{1} << (bit % 32);
  return a;
}

// The double nearest a * 2^k when every value within 2^error_bit units of it
// rounds to that double; nothing otherwise. The `last` level has nothing
// more precise to try (RoundAtLastLevel).
template <int L>
std::optional<double> RoundIfDecided(const exact::FixedPoint<L>& a,
                                     int error_bit, int k, bool last) {
  const exact::FixedPoint<L> error = PowerOfTwoUnits<L>(error_bit);
  if (last) return RoundAtLastLevel(a, error, k, false);
  return exact::RoundIfDecided(a, error, k, false);
}

// Numerator / denominator (both within 2^kSeriesErrorBits units of exact
// values) correctly rounded, or nothing when the quotient's error allows two
// roundings. Both are shifted left until their top bits are at the same
// place, then long division gives the quotient to FractionBits + 1 bits,
// truncated.
template <int L>
std::optional<double> Quotient(const exact::FixedPoint<L>& numerator,
                               const exact::FixedPoint<L>& denominator,
                               bool last) {
  const int top_numerator = exact::HighestSetBit(View(numerator));
  const int top_denominator = exact::HighestSetBit(View(denominator));
  // One limb more, so that the top bit of the limbs stays clear.
  std::uint32_t remainder[L + 1] = {};
  std::uint32_t divisor[L + 1] = {};
  for (int i = 0; i < L; ++i) {
    remainder[i] = numerator.limb[i];
    divisor[i] = denominator.limb[i];
  }
  exact::ShiftLeftLimbs(remainder, L + 1, 32 * L - 1 - top_numerator);
  exact::ShiftLeftLimbs(divisor, L + 1, 32 * L - 1 - top_denominator);
  constexpr int kQuotientBits = exact::FixedPoint<L>::kFractionBits;
  exact::FixedPoint<L> quotient{};
  exact::DivideToBits(remainder, divisor, L + 1, quotient.limb, kQuotientBits);
  // Relative errors: each operand's below 2^(kSeriesErrorBits - top), the
  // truncation's below 2^(1 - quotient_bits); their sum (with the second
  // order terms) below 4 times the largest.
  int precision = top_numerator - kSeriesErrorBits;
  if (top_denominator - kSeriesErrorBits < precision) {
    precision = top_denominator - kSeriesErrorBits;
  }
  if (kQuotientBits - 1 < precision) precision = kQuotientBits - 1;
  const int top_quotient = exact::HighestSetBit(View(quotient));
  return RoundIfDecided(quotient, top_quotient + 3 - precision,
                        top_numerator - top_denominator, last);
}

// The reduced argument at one level: x = (4n + quadrant) pi/2 + r, with
// |r| <= pi/4 as a magnitude and a sign.
template <class Level>
struct ReducedAccurately {
  int quadrant;
  bool negative;
  typename Level::Fixed r;
};

template <class Level>
ReducedAccurately<Level> ReduceAccurately(double magnitude) {
  using Fixed = typename Level::Fixed;
  constexpr int kLimbs = Level::kLimbs;
  QuarterTurns turns;
  MultiplyByTwoOverPi(magnitude, Level::kWords, turns);
  ReducedAccurately<Level> reduced{};
  reduced.quadrant =
      static_cast<int>(SplitAt(turns, turns.point, 2, reduced.negative));
  Fixed turn_fraction{};
  for (int k = 0; k < kLimbs - 1; ++k) {
    turn_fraction.limb[k] = static_cast<std::uint32_t>(exact::BitsFrom(
        View(turns), turns.point - Fixed::kFractionBits + 32 * k));
  }
  // pi/2: the integer 1 and the most significant words of its fraction.
  Fixed half_pi = exact::FixedFromInteger<kLimbs>(1);
  for (int k = 0; k < kLimbs - 1; ++k) {
    half_pi.limb[k] = kHalfPiFractionBits[kHalfPiWords - (kLimbs - 1) + k];
  }
  reduced.r = Multiply(turn_fraction, half_pi);
  return reduced;
}

// sin r and cos r for 0 <= r <= pi/4 (+ a few units) by their Taylor series.
template <int L>
void SineAndCosine(const exact::FixedPoint<L>& r, exact::FixedPoint<L>& sine,
                   exact::FixedPoint<L>& cosine) {
  sine = exact::FixedFromInteger<L>(0);
  cosine = exact::FixedFromInteger<L>(1);
  exact::FixedPoint<L> term = cosine;
  for (int k = 1; k <= kMaxTerms; ++k) {
    term = DivideSmall(Multiply(term, r), static_cast<std::uint32_t>(k));
    if (IsZero(term)) break;
    exact::FixedPoint<L>& sum = (k & 1) != 0 ? sine : cosine;
    if ((k & 3) == 1 || (k & 3) == 0) {
      sum = Add(sum, term);
    } else {
      sum = Subtract(sum, term);
    }
  }
}

// f(x) at one level, or nothing when that level cannot decide its rounding
// (the last level always gives a result).
template <class Level>
std::optional<double> EvaluateAt(Trigonometric function, double x, bool last) {
  const ReducedAccurately<Level> reduced =
      ReduceAccurately<Level>(exact::Abs(x));
  typename Level::Fixed sine;
  typename Level::Fixed cosine;
  SineAndCosine(reduced.r, sine, cosine);
  // The magnitude from sin |r| and cos |r|, the sign from the quadrant, and
  // from the signs of r and x where the function is odd in them.
  const QuadrantRule rule = RuleOf(function, reduced.quadrant);
  bool negative = rule.negated != 0;
  if (reduced.negative && IsOddInRemainder(function, rule)) {
    negative = !negative;
  }
  if (exact::SignBit(x) && IsOdd(function)) negative = !negative;
  const bool cofunction = rule.cofunction != 0;
  std::optional<double> rounded;
  if (function == Trigonometric::kTan) {
    rounded = cofunction ? Quotient(cosine, sine, last)
                         : Quotient(sine, cosine, last);
  } else {
    rounded =
        RoundIfDecided(cofunction ? cosine : sine, kSeriesErrorBits, 0, last);
  }
  if (rounded && negative) *rounded = -*rounded;
  return rounded;
}

}  // namespace

double Accurate(Trigonometric function, double x) {
  if (const auto rounded = EvaluateAt<Level<6, 10>>(function, x, false)) {
    return *rounded;
  }
  if (const auto rounded = EvaluateAt<Level<10, 14>>(function, x, false)) {
    return *rounded;
  }
  return *EvaluateAt<Level<24, 28>>(function, x, true);
}

}  // namespace elementary
