// SPDX-License-Identifier: MIT
// Sine, cosine and tangent, correctly rounded. The argument is reduced
// exactly (angle_reduction.h) to a quadrant, a step of pi/1024 and a
// remainder h with |h| <= pi/2048; a double-double evaluation with a proven
// error bound and the rounding test decide almost every argument, and the
// accurate path (trigonometric_accurate.h) the rest.
#include <cstdint>
#include <optional>

#include "elementary/angle_reduction.h"
#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/sine_table.h"
#include "elementary/trigonometric_accurate.h"
#include "exact/bits.h"

namespace elementary {
namespace {

// Window of 2/pi for the fast path: 192 bits, so the reduction's error is
// below 2^(53 - point) <= 2^-106 quarter turns.
constexpr int kFastWindowWords = 6;
// Bits of the quarter turns that give the step: 9 for the steps in a quarter
// turn, 2 for the quadrant.
constexpr int kStepBits = 9;
constexpr int kWholeMask = (4 << kStepBits) - 1;

// Taylor coefficients of (sin h - h) / h^3 and (cos h - 1) / h^2.
constexpr double kSin3 = -1.0 / 6;
constexpr double kSin5 = 1.0 / 120;
constexpr double kSin7 = -1.0 / 5040;
constexpr double kCos2 = -1.0 / 2;
constexpr double kCos4 = 1.0 / 24;
constexpr double kCos6 = -1.0 / 720;

// The reduced argument: x = (4n + quadrant) pi/2 + step pi/1024 + h, with h
// a double-double, and `error` bounding |h - exact h| apart from its
// relative error below 2^-101.
struct Reduced {
  int quadrant;
  int step;
  DoubleDouble h;
  double error;
};

// The quadrant and step of a count of steps of pi/1024.
Reduced FromSteps(int whole, DoubleDouble h, double error) {
  return {(whole & kWholeMask) >> kStepBits, whole & ((1 << kStepBits) - 1), h,
          error};
}

// A value hi + lo within `error` of an exact sine, cosine or tangent.
struct Estimate {
  DoubleDouble value;
  double error;
};

// |x| below which the reduced argument is x itself: step 0, quadrant 0.
constexpr double kNoReductionBelow = 0x1.92p-10;  // < pi/2048

// Arguments below this are reduced in doubles (Cody and Waite): the step
// count k stays below 2^29, so that k times a 24-bit constant is exact.
constexpr double kCodyWaiteBelow = 0x1p20;
constexpr double kStepsPerRadian = 0x1.45f306dc9c883p+8;  // about 1024/pi
// pi/1024 = kStep1 + kStep2 + kStep3 + kStep4 + less than 2^-135: kStep1
// (rounded down), kStep2 and kStep3 of 24 bits at most, kStep4 of 53.
constexpr double kStep1 = 0x1.921fb4p-9;
constexpr double kStep2 = 0x1.4442dp-33;
constexpr double kStep3 = 0x1.846988p-57;
constexpr double kStep4 = 0x1.8cc51701b839ap-81;
// Adding and subtracting it rounds a double below 2^51 to an integer.
constexpr double kRoundToInteger = 0x1.8p52;

// The reduced argument of pi/2048 <= x < kCodyWaiteBelow, in doubles.
//
// k is the nearest integer to x 1024/pi (or its neighbour: the product is
// rounded), so k = 0 or k kStep1 lies within a factor 2 of x (kStep1 is
// below pi/1024), and x - k kStep1 is exact (Sterbenz). k kStep2 and
// k kStep3 are exact and subtracted without error (TwoSum). What is left is
// the rounding of k kStep4 < k 2^-80 and of the low parts' sum with it
// (|s.lo|, |t.lo| < 2^-62), each below 2^-53 (k 2^-80 + 2^-61), and the
// constant's own error, below k 2^-135: together below k 2^-130 + 2^-112.
inline Reduced ReduceInDoubles(double x) {
  const double k = (x * kStepsPerRadian + kRoundToInteger) - kRoundToInteger;
  const double r1 = x - k * kStep1;
  const DoubleDouble s = TwoSum(r1, -(k * kStep2));
  const DoubleDouble t = TwoSum(s.hi, -(k * kStep3));
  const DoubleDouble h = TwoSum(t.hi, (s.lo + t.lo) - k * kStep4);
  return FromSteps(static_cast<int>(static_cast<std::int64_t>(k)), h,
                   k * 0x1p-130 + 0x1p-112);
}

// pi/2 * 2^-64 as a double-double: the weight of the remainder's unit.
constexpr DoubleDouble kRemainderUnit = {0x1.921fb54442d18p-64,
                                         0x1.1a62633145c07p-118};

// The reduced argument of a normal positive `magnitude` >= pi/2048, by
// Payne and Hanek.
//
// The 128 bits of the quarter turns from weight 2 down to 2^-126 are cut
// into the 11 bits of the step, rounded, and a signed remainder of 117 bits
// in units of 2^-126 quarter turns: its high word (53 bits with the sign)
// and its low word cut to 53 bits are exact doubles. What is lost is below
// 2^-115 quarter turns, and with the cut-off table bits (2^(53 - point)) h
// is within 2^(54 - point) + 2^-114 radians of the exact value, besides its
// relative error below 2^-101 from the product by pi/2.
Reduced ReduceExactly(double magnitude) {
  QuarterTurns turns;
  MultiplyByTwoOverPi(magnitude, kFastWindowWords, turns);
  constexpr std::uint64_t kHalfStep = std::uint64_t{1} << 52;
  const std::uint64_t high =
      exact::BitsFrom(View(turns), turns.point - 62) + kHalfStep;
  const std::uint64_t low = exact::BitsFrom(View(turns), turns.point - 126);
  // The remainder's high word, as a signed number in [-2^52, 2^52).
  const std::int64_t rest =
      static_cast<std::int64_t>(high & (2 * kHalfStep - 1)) -
      static_cast<std::int64_t>(kHalfStep);
  const DoubleDouble units =
      FastTwoSum(static_cast<double>(rest) * 0x1p2,
                 static_cast<double>(low >> 11) * 0x1p-51);
  return FromSteps(static_cast<int>(high >> 53), Mul(kRemainderUnit, units),
                   exact::PowerOfTwo(54 - turns.point) + 0x1p-114);
}

// cos h - 1 and sin h - h for the reduced argument's h.
struct SeriesOfH {
  double cos_minus_one;
  double sin_minus_h;
};

// sin(s + h) from the table's S = sin s and C = cos s, for s a multiple of
// pi/1024 from 0 to pi/2, |h| <= pi/2048 (or within 2^-100 of it), and h's
// series.
//
// Error bound:
//   sin = S + C h + [S (cos h - 1) + C (sin h - h)],
// S and C h double-doubles (errors below 2^-100 |sine|, with h's). The
// bracket is evaluated in double: |S (cos h - 1)| <= 2^-19.7 |S| with a
// relative error below 8 * 2^-53 (besides S.lo's share, 2^-72.7 |S|), and
// |C (sin h - h)| <= 2^-30.6, or 2^-20.6 |h| for step 0, with a relative
// error below 10 * 2^-53; the low parts are summed with 7 roundings of
// magnitudes below 2^-19.7 |S| + 2^-30.6 + 2^-51 (|S| + |C h|). The series
// stop at h^6 and h^7: the rest is below 2^-90. So the error is below
// 2^-68.6 |S| + 2^-79.5 + 2^-100 |sine| for a step >= 1, where |sine| >=
// sin(pi/2048) > 2^-9.4 makes 2^-79.5 < 2^-70 |sine|, and below 2^-69.5 |h|
// (< 2^-69.4 |sine|) for step 0, where S = 0: 2^-68 (|S| + |sine|) is kept.
//
// `c_h` is C.hi h.hi, exact (TwoProduct); the caller passes it so that the
// sine and the cosine of one argument split h.hi once.
inline Estimate SineOfSum(DoubleDouble sine, DoubleDouble cosine,
                          DoubleDouble h, DoubleDouble c_h,
                          const SeriesOfH& series) {
  const DoubleDouble a = TwoSum(sine.hi, c_h.hi);
  const double low = sine.lo + c_h.lo + cosine.hi * h.lo + cosine.lo * h.hi +
                     sine.hi * series.cos_minus_one +
                     cosine.hi * series.sin_minus_h;
  const DoubleDouble value = FastTwoSum(a.hi, a.lo + low);
  const double error = 0x1p-68 * (sine.hi + exact::Abs(value.hi));
  return {value, error};
}

// cos h - 1 and sin h - h in double, shared by the sine and the cosine.
// Both are exactly odd or even in h: SeriesOf(-h) is SeriesOf(h) with
// sin_minus_h negated, bit for bit (rounding to nearest is symmetric).
inline SeriesOfH SeriesOf(double h) {
  const double z = h * h;
  return {z * (kCos2 + z * (kCos4 + z * kCos6)),
          h * z * (kSin3 + z * (kSin5 + z * kSin7))};
}

// 1 and -1, picked by a bit instead of a branch: multiplying by them is
// exact.
constexpr double kSigns[2] = {1, -1};

// sin(quadrant pi/2 + step pi/1024 + h) when `cosine` is false, cos of it
// when true, for a positive argument, times `sign` (+-1).
//
// In an odd quadrant the value is +-cos(step pi/1024 + h), evaluated as
// sin((512 - step) pi/1024 - h): the same evaluation with the table's
// entries swapped and h negated, with the same bound. Negating h negates
// h's products and sin h - h exactly, so the choice is made with indices and
// signs, without branches.
inline Estimate SineOrCosine(const Reduced& reduced, bool cosine, double sign) {
  const int quadrant = (reduced.quadrant + (cosine ? 1 : 0)) & 3;
  const int odd = quadrant & 1;
  const int index = odd != 0 ? kSineSteps - reduced.step : reduced.step;
  const double flip = kSigns[odd];
  const DoubleDouble h = {flip * reduced.h.hi, flip * reduced.h.lo};
  const DoubleDouble sine = kSineOfStep[index];
  const DoubleDouble cosine_of_step = kSineOfStep[kSineSteps - index];
  Estimate estimate =
      SineOfSum(sine, cosine_of_step, h, TwoProduct(cosine_of_step.hi, h.hi),
                SeriesOf(h.hi));
  const double outer = sign * kSigns[quadrant >> 1];
  estimate.value = {outer * estimate.value.hi, outer * estimate.value.lo};
  // sin and cos change by at most as much as their argument.
  estimate.error += reduced.error;
  return estimate;
}

// The tangent: sine over cosine of the step plus h, or minus cosine over
// sine in the odd quadrants, times `sign` (+-1).
//
// The sine and cosine of the step plus h share the series and the split of
// h.hi: cos(s + h) = sin((512 - step) pi/1024 - h) takes -(S.hi h.hi), the
// exact negation of the product that the sine's TwoProduct gives for it.
//
// The quotient n / d of the numerator n = n.hi + n.lo and the denominator
// d = d.hi + d.lo (both normalised: |lo| <= 2^-53 |hi|) takes one division,
// r = 1 / d.hi (relative error u = 2^-53), and q = n.hi r within 2u + u^2 of
// n.hi / d.hi. Then q d.hi = p.hi + p.lo exactly (TwoProduct), n.hi - p.hi
// is exact (Sterbenz: p.hi is within a factor 2 of n.hi), and the rest
// n - q d, below 4.02u |n.hi|, is computed with three more roundings and
// the product q d.lo's: below (2.01 + 3.01 + 1.01 + 4.02) u^2 |n.hi|. The
// rest times r, for rest / d, is off by the rest's error, by r's and the
// product's roundings (8.04 u^2 |n.hi / d.hi|) and by taking d.hi for d
// (4.02 u^2): the quotient q + rest r is within 22.2 u^2 < 2^-101 of n / d,
// relatively; 2^-97 is kept as before.
//
// The exact values N and D lie within e_n of n and e_d of d, so
//   |N / D - n / d| = |(N - n) d - n (D - d)| / |D d| <= (e_n + |n / d| e_d)
// / |D|, with |D| >= |d| - e_d. This needs no division by n: |r| stands for
// 1 / |D| and |q| for |n / d| to first order, and the factor 1 + 2^-40
// covers the rest while e_d < 2^-41 |d|. A larger e_d gives an error above
// 2^-42 |q|, which the rounding test never accepts.
inline Estimate Tangent(const Reduced& reduced, double sign) {
  const int odd = reduced.quadrant & 1;
  const DoubleDouble h = reduced.h;
  const DoubleDouble sine_of_step = kSineOfStep[reduced.step];
  const DoubleDouble cosine_of_step = kSineOfStep[kSineSteps - reduced.step];
  const SeriesOfH series = SeriesOf(h.hi);
  const DoubleDouble c_h = TwoProduct(cosine_of_step.hi, h.hi);
  const DoubleDouble s_h = TwoProduct(sine_of_step.hi, h.hi);
  Estimate both[2] = {SineOfSum(sine_of_step, cosine_of_step, h, c_h, series),
                      SineOfSum(cosine_of_step, sine_of_step, {-h.hi, -h.lo},
                                {-s_h.hi, -s_h.lo},
                                {series.cos_minus_one, -series.sin_minus_h})};
  both[0].error += reduced.error;
  both[1].error += reduced.error;
  const Estimate& numerator = both[odd];
  const Estimate& denominator = both[1 - odd];
  const DoubleDouble n = numerator.value;
  const DoubleDouble d = denominator.value;
  const double r = 1 / d.hi;
  const double q = n.hi * r;
  const DoubleDouble p = TwoProduct(q, d.hi);
  const double rest = (((n.hi - p.hi) - p.lo) + n.lo) - q * d.lo;
  const DoubleDouble value = FastTwoSum(q, rest * r);
  const double outer = sign * kSigns[odd];
  const double error = (numerator.error + exact::Abs(q) * denominator.error) *
                           exact::Abs(r) * (1 + 0x1p-40) +
                       0x1p-97 * exact::Abs(q);
  return {{outer * value.hi, outer * value.lo}, error};
}

// The correctly rounded value when the estimate decides it.
std::optional<double> RoundEstimate(const Estimate& estimate) {
  return RoundSumIfDecided(estimate.value.hi, estimate.value.lo,
                           estimate.error * (1 + 0x1p-40));
}

enum class Function { kSin, kCos, kTan };

// f(x) from a reduced |x|, when the fast path's estimate decides it.
template <Function function>
inline std::optional<double> FastPath(const Reduced& reduced, bool negative) {
  const double sign =
      function == Function::kCos ? 1.0 : kSigns[negative ? 1 : 0];
  return RoundEstimate(
      function == Function::kTan
          ? Tangent(reduced, sign)
          : SineOrCosine(reduced, function == Function::kCos, sign));
}

// The tangent's, inlined: it is long enough that the compiler would rather
// call it from each of Evaluate's three places, and the call costs about a
// tenth of its time.
template <>
[[gnu::always_inline]] inline std::optional<double> FastPath<Function::kTan>(
    const Reduced& reduced, bool negative) {
  return RoundEstimate(Tangent(reduced, kSigns[negative ? 1 : 0]));
}

// |x| below which sin x and tan x round to x (their distance from x is below
// half an ulp), and cos x to 1.
constexpr double kSineIsArgument = 0x1p-26;
constexpr double kTangentIsArgument = 0x1p-27;
constexpr double kCosineIsOne = 0x1p-27;

// f(x) for every double x: special values, tiny arguments, then the fast
// path with the cheapest reduction that applies, the fast path with the exact
// reduction when the first cannot decide, and last the accurate path. A
// template, so that each function gets its own straight code.
template <Function function>
double Evaluate(double x) {
  if (exact::IsNan(x) || exact::IsInf(x)) return exact::DefaultNan();
  const double magnitude = exact::Abs(x);
  if (function == Function::kCos) {
    if (magnitude < kCosineIsOne) return 1;
  } else if (magnitude < (function == Function::kSin ? kSineIsArgument
                                                     : kTangentIsArgument)) {
    return x;
  }
  const bool negative = exact::SignBit(x);
  if (magnitude < kNoReductionBelow) {
    if (const std::optional<double> rounded =
            FastPath<function>({0, 0, {magnitude, 0}, 0}, negative)) {
      return *rounded;
    }
  } else {
    if (magnitude < kCodyWaiteBelow) {
      if (const std::optional<double> rounded =
              FastPath<function>(ReduceInDoubles(magnitude), negative)) {
        return *rounded;
      }
    }
    if (const std::optional<double> rounded =
            FastPath<function>(ReduceExactly(magnitude), negative)) {
      return *rounded;
    }
  }
  switch (function) {
    case Function::kSin:
      return AccurateSin(x);
    case Function::kCos:
      return AccurateCos(x);
    case Function::kTan:
      return AccurateTan(x);
  }
  return AccurateTan(x);
}

}  // namespace

double Sin(double x) { return Evaluate<Function::kSin>(x); }
double Cos(double x) { return Evaluate<Function::kCos>(x); }
double Tan(double x) { return Evaluate<Function::kTan>(x); }

}  // namespace elementary
