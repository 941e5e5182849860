// Sine, cosine and tangent, correctly rounded. The argument is reduced
// exactly (angle_reduction.h) to a quadrant, a step of pi/256 and a remainder
// h with |h| <= pi/512; a double-double evaluation with a proven error bound
// and the rounding test decide almost every argument, and the accurate path
// (trigonometric_accurate.h) the rest.
#include <optional>

#include "elementary/angle_reduction.h"
#include "elementary/bits.h"
#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/sine_table.h"
#include "elementary/trigonometric_accurate.h"

namespace elementary {
namespace {

// Window of 2/pi for the fast path: 192 bits, so the reduction's error is
// below 2^(53 - point) <= 2^-106 quarter turns.
constexpr int kFastWindowWords = 6;
// pi/256 as a double-double, within 2^-107 of it.
constexpr DoubleDouble kPiOver256 = {0x1.921fb54442d18p-7,
                                     0x1.1a62633145c07p-61};
// Bits of the quarter turns above the remainder: quadrant and step.
constexpr int kStepBits = 9;

// Taylor coefficients of sin h - h and cos h - 1 + h^2/2.
constexpr double kSin3 = -1.0 / 6;
constexpr double kSin5 = 1.0 / 120;
constexpr double kSin7 = -1.0 / 5040;
constexpr double kSin9 = 1.0 / 362880;
constexpr double kCos4 = 1.0 / 24;
constexpr double kCos6 = -1.0 / 720;
constexpr double kCos8 = 1.0 / 40320;

// The reduced argument: x = (4n + quadrant) pi/2 + step pi/256 + h, with h a
// double-double, and `error` bounding |h - exact h| apart from its relative
// error below 2^-102.
struct Reduced {
  int quadrant;
  int step;
  DoubleDouble h;
  double error;
};

// A value hi + lo within `error` of an exact sine, cosine or tangent.
struct Estimate {
  DoubleDouble value;
  double error;
};

// The reduced argument of a normal positive `magnitude`.
Reduced Reduce(double magnitude) {
  QuarterTurns turns;
  MultiplyByTwoOverPi(magnitude, kFastWindowWords, turns);
  const int position = turns.point - (kStepBits - 2);
  bool negative = false;
  const std::uint32_t whole = RoundAt(turns, position, kStepBits, negative);
  Reduced reduced{static_cast<int>(whole >> 7),
                  static_cast<int>(whole & 127),
                  {0, 0},
                  PowerOfTwo(54 - turns.point)};
  const int top = HighestSetBit(turns);
  if (top < 0) return reduced;
  // The remainder's leading 106 bits, as 53 + 53, in units of 1/128 of a
  // quarter turn; what is cut off is below 2^-105 of it.
  const std::uint64_t leading = BitsAt(turns, top - 63, 64);
  const std::uint64_t next = BitsAt(turns, top - 127, 64);
  const int scale = top - position;
  const DoubleDouble units = {
      static_cast<double>(leading >> 11) * PowerOfTwo(scale - 52),
      static_cast<double>((leading & 0x7FF) << 42 | next >> 22) *
          PowerOfTwo(scale - 105)};
  reduced.h = Mul(kPiOver256, units);
  if (negative) reduced.h = {-reduced.h.hi, -reduced.h.lo};
  return reduced;
}

// sin(step pi/256 + h) for 0 <= step <= 128 and |h| <= pi/512 (|h| within
// 2^-100 of pi/512 at most).
//
// Error bound. With S, C the table's sine and cosine of the step:
//   sin = S + C h - S h^2/2 + [C (sin h - h) + S (cos h - 1 + h^2/2)].
// The first three terms are double-doubles (errors below 2^-100 |sine|).
// The bracket B is evaluated in double: |B| <= |h|^3/6 + |h|^4/24 < 2^-24.5,
// with at most 14 roundings of relative 2^-53 on its way, so an error below
// 14 * 2^-53 |B|; the low parts (|.| < 2^-24.4 in all) are summed with 8
// roundings. The series stop at h^9 and h^8: what is left is below 2^-84.
// So for a step >= 1 the error is below 2^-73.1 < 2^-72 + 2^-100 |sine|
// (kept as 2^-72 plus 2^-98 |sine|). For step 0, S = 0 and C = 1: every term
// scales with h, |B| <= |h| 2^-16.7, and the error is below 2^-65.2 |h|,
// while |sine| > 0.99999 |h|: 2^-64 |sine| is kept.
Estimate SineOfStepPlus(int step, DoubleDouble h) {
  const DoubleDouble sine = kSineOfStep[step];
  const DoubleDouble cosine = kSineOfStep[kSineSteps - step];
  const DoubleDouble c_h = TwoProduct(cosine.hi, h.hi);
  const DoubleDouble h2 = TwoProduct(h.hi, h.hi);
  const double h2_lo = h2.lo + 2 * h.hi * h.lo;
  const DoubleDouble s_h2 = TwoProduct(sine.hi, h2.hi);
  const double s_h2_lo = s_h2.lo + sine.hi * h2_lo + sine.lo * h2.hi;
  const double z = h2.hi;
  const double odd = h.hi * z * (kSin3 + z * (kSin5 + z * (kSin7 + z * kSin9)));
  const double even = z * z * (kCos4 + z * (kCos6 + z * kCos8));
  const double bracket = cosine.hi * odd + sine.hi * even;
  const DoubleDouble a = TwoSum(sine.hi, c_h.hi);
  const DoubleDouble b = TwoSum(a.hi, -0.5 * s_h2.hi);
  const double low = sine.lo + c_h.lo + cosine.hi * h.lo + cosine.lo * h.hi -
                     0.5 * s_h2_lo + bracket;
  const DoubleDouble value = FastTwoSum(b.hi, (a.lo + b.lo) + low);
  const double magnitude = Abs(value.hi);
  const double error =
      step == 0 ? 0x1p-64 * magnitude : 0x1p-72 + 0x1p-98 * magnitude;
  return {value, error};
}

// sin(quadrant pi/2 + step pi/256 + h) when `cosine` is false, cos of it
// when true, for a positive argument.
Estimate SineOrCosine(const Reduced& reduced, bool cosine) {
  const int quadrant = (reduced.quadrant + (cosine ? 1 : 0)) & 3;
  Estimate estimate = (quadrant & 1) != 0
                          ? SineOfStepPlus(kSineSteps - reduced.step,
                                           {-reduced.h.hi, -reduced.h.lo})
                          : SineOfStepPlus(reduced.step, reduced.h);
  if (quadrant >= 2) {
    estimate.value = {-estimate.value.hi, -estimate.value.lo};
  }
  // sin and cos change by at most as much as their argument.
  estimate.error += reduced.error;
  return estimate;
}

// x / y for double-doubles: relative error below 2^-100 (|y.lo| <= 2^-52
// |y.hi|, x normalised).
DoubleDouble Divide(DoubleDouble x, DoubleDouble y) {
  const double q = x.hi / y.hi;
  const DoubleDouble p = TwoProduct(q, y.hi);
  const double rest = (((x.hi - p.hi) - p.lo) + x.lo) - q * y.lo;
  return FastTwoSum(q, rest / y.hi);
}

// The tangent: sine over cosine, or minus cosine over sine in the odd
// quadrants. Relative errors add: e_s / |s| + e_c / |c|, plus the division's.
Estimate Tangent(const Reduced& reduced) {
  const Estimate sine = SineOrCosine(reduced, false);
  const Estimate cosine = SineOrCosine(reduced, true);
  const DoubleDouble value = Divide(sine.value, cosine.value);
  const double relative =
      (sine.error / Abs(sine.value.hi) + cosine.error / Abs(cosine.value.hi)) *
          (1 + 0x1p-40) +
      0x1p-97;
  return {value, relative * Abs(value.hi)};
}

// The correctly rounded value when the estimate decides it.
std::optional<double> RoundEstimate(const Estimate& estimate) {
  return RoundSumIfDecided(estimate.value.hi, estimate.value.lo,
                           estimate.error * (1 + 0x1p-40));
}

// |x| below which sin x and tan x round to x (their distance from x is below
// half an ulp), and cos x to 1.
constexpr double kSineIsArgument = 0x1p-26;
constexpr double kTangentIsArgument = 0x1p-27;
constexpr double kCosineIsOne = 0x1p-27;

}  // namespace

double Sin(double x) {
  if (IsNan(x) || IsInf(x)) return DefaultNan();
  const double magnitude = Abs(x);
  if (magnitude < kSineIsArgument) return x;
  Estimate estimate = SineOrCosine(Reduce(magnitude), false);
  if (SignBit(x)) estimate.value = {-estimate.value.hi, -estimate.value.lo};
  if (const std::optional<double> rounded = RoundEstimate(estimate)) {
    return *rounded;
  }
  return AccurateSin(x);
}

double Cos(double x) {
  if (IsNan(x) || IsInf(x)) return DefaultNan();
  const double magnitude = Abs(x);
  if (magnitude < kCosineIsOne) return 1;
  const Estimate estimate = SineOrCosine(Reduce(magnitude), true);
  if (const std::optional<double> rounded = RoundEstimate(estimate)) {
    return *rounded;
  }
  return AccurateCos(x);
}

double Tan(double x) {
  if (IsNan(x) || IsInf(x)) return DefaultNan();
  const double magnitude = Abs(x);
  if (magnitude < kTangentIsArgument) return x;
  Estimate estimate = Tangent(Reduce(magnitude));
  if (SignBit(x)) estimate.value = {-estimate.value.hi, -estimate.value.lo};
  if (const std::optional<double> rounded = RoundEstimate(estimate)) {
    return *rounded;
  }
  return AccurateTan(x);
}

}  // namespace elementary
