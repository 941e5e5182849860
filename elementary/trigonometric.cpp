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
#include "elementary/tangent_table.h"
#include "elementary/trigonometric_accurate.h"
#include "elementary/trigonometric_quadrant.h"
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

// Arguments below this are reduced with two constants: k < 16 * 1024/pi + 1
// < 2^13, so that k times a 40-bit constant is exact.
constexpr double kShortReductionBelow = 16;
// pi/1024 = kShortStep1 + kShortStep2 + less than 2^-105: kShortStep1 of 40
// bits (rounded down), kShortStep2 (below 2^-49.2) the double nearest the
// rest.
constexpr double kShortStep1 = 0x1.921fb54442p-9;
constexpr double kShortStep2 = 0x1.a308d313198a3p-50;

// The reduced argument of pi/2048 <= x < kShortReductionBelow, in doubles.
//
// k and x - k kShortStep1 as in ReduceInDoubles, exact. k kShortStep2, below
// 2^-36.9, is rounded once (below 2^-90) and subtracted without error
// (TwoSum); with the constant's error, below k 2^-105 < 2^-92, h is within
// 2^-89.6 of its exact value.
inline Reduced ReduceShort(double x) {
  const double k = (x * kStepsPerRadian + kRoundToInteger) - kRoundToInteger;
  const DoubleDouble h = TwoSum(x - k * kShortStep1, -(k * kShortStep2));
  return FromSteps(static_cast<int>(k), h, 0x1p-89);
}

// The reduced argument of pi/2048 <= x < kCodyWaiteBelow, in doubles, with
// the fewest constants that suffice.
inline Reduced ReduceCheaply(double x) {
  return x < kShortReductionBelow ? ReduceShort(x) : ReduceInDoubles(x);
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

// sin(quadrant pi/2 + step pi/1024 + h), or cos of it, for a positive
// argument, times `sign` (+-1).
//
// Where the quadrant's rule (RuleOf) takes the cofunction, the value is
// +-cos(step pi/1024 + h), evaluated as sin((512 - step) pi/1024 - h): the
// same evaluation with the table's entries swapped and h negated, with the
// same bound. Negating h negates h's products and sin h - h exactly, so the
// choice is made with indices and signs, without branches.
inline Estimate SineOrCosine(const Reduced& reduced, Trigonometric function,
                             double sign) {
  const QuadrantRule rule = RuleOf(function, reduced.quadrant);
  const int cofunction = rule.cofunction;
  const int index = reduced.step + cofunction * (kSineSteps - 2 * reduced.step);
  const double flip = static_cast<double>(1 - 2 * cofunction);
  const DoubleDouble h = {flip * reduced.h.hi, flip * reduced.h.lo};
  const DoubleDouble sine = kSineOfStep[index];
  const DoubleDouble cosine_of_step = kSineOfStep[kSineSteps - index];
  Estimate estimate =
      SineOfSum(sine, cosine_of_step, h, TwoProduct(cosine_of_step.hi, h.hi),
                SeriesOf(h.hi));
  const double outer = sign * kSigns[rule.negated];
  estimate.value = {outer * estimate.value.hi, outer * estimate.value.lo};
  // sin and cos change by at most as much as their argument.
  estimate.error += reduced.error;
  return estimate;
}

// Taylor coefficients of (tan h - h) / h^3.
constexpr double kTan3 = 1.0 / 3;
constexpr double kTan5 = 2.0 / 15;
constexpr double kTan7 = 17.0 / 315;

// n / d for double-doubles with |lo| <= 2^-53 |hi| (u = 2^-53), as q0 + q1
// with |q1| <= 2^-25 |q0|, within 2^-76 |n / d| of it.
//
// r = 1 / d.hi is within u of its value; q0 is n.hi r cut to 26 bits
// (Split), within 2^-26 + 2u of n.hi / d.hi. d.hi = a + b with a and b of 26
// bits (Split), so q0 a and q0 b are exact, and q0 a lies within a factor
// 1 + 2^-24.9 of n.hi: n.hi - q0 a is exact (Sterbenz). The rest
// n - q0 d, below 2^-25.8 |n.hi|, is then computed with three roundings and
// that of q0 d.lo: within 2^-77.8 |n.hi|. rest r is off by r's, d.lo's and
// its own rounding: 3.01u |rest / d| < 2^-77 |n / d|. Together below
// 2^-77.8 |n.hi / d| + 2^-77 |n / d| < 2^-76 |n / d|.
inline DoubleDouble Quotient(DoubleDouble n, DoubleDouble d) {
  const DoubleDouble divisor = Split(d.hi);
  const double r = 1 / d.hi;
  const double q0 = Split(n.hi * r).hi;
  const double rest =
      ((n.hi - q0 * divisor.hi) - q0 * divisor.lo) + (n.lo - q0 * d.lo);
  return {q0, rest * r};
}

// The tangent of quadrant pi/2 + step pi/1024 + h, times `sign` (+-1), from
// the table of T = tan(j pi/1024), j <= 256, and t = tan h':
//   tan(s + h') = N / D, with N = T + t and D = 1 - T t,
// and cot(s + h') = D / N. With j = step and h' = h when step <= 256, and
// j = 512 - step and h' = -h above, tan(step pi/1024 + h) is N / D or D / N
// (cot(j pi/1024 - h)), and the quadrant's rule (RuleOf) may take minus the
// other one: the choice is made with indices and signs, without branches.
//
// Error bound (u = 2^-53), for |h| <= pi/2048 (1 + 2^-20), so that
// z = h.hi^2 <= 2^-18.69 and T >= 2 tan |h| for j >= 1:
// - t = h.hi + h.lo + rho, with rho = tan h.hi - h.hi evaluated to h^7: the
//   rest of the series is below 2^-80.3 |h|, the coefficients' roundings
//   below 2^-73.7 |h|, the evaluation's 5.7u relative to rho (< 2^-20.28 |h|)
//   below 2^-70.75 |h|, and rho taken at h.hi instead of h.hi + h.lo below
//   z |h.lo| <= 2^-71.69 |h|: together below 2^-70 |h|.
// - N: T.hi + h.hi is exact (TwoSum), the low parts add three roundings
//   below 2^-79 T + 2^-71.69 |h|, and the table's error is below 2^-80 T; so
//   N is within 2^-78.4 T + 2^-69.6 |h| of its value, which is at least
//   T / 2 and at least |h|: within 2^-69.55 |N|.
// - D: T.hi h.hi's high part, T.hi times the 26 bits of h.hi, is exact, and
//   1 - it too (FastTwoSum); the rest, below 2^-20.1 T |h|, takes seven
//   roundings (2^-71.1 T |h|) besides T t's error (2^-70 T |h|) and
//   T.lo's share (2^-79 T |h|): within 2^-69.4 T |h| + u^2 < 2^-78.7 |D|,
//   as T |h| < 2^-9.3 and |D| > 1 - 2^-9.3.
// - the quotient adds 2^-76, and the reduction's relative error of h, below
//   2^-101, a share below 2^-100 (tan changes by (1 + tan^2) |dh|, and
//   (1 + tan^2) |h| / |tan| = 2 |h| / |sin 2 theta| <= 1.01 at the angle
//   theta = j pi/1024 + h', which is at least |h'| and at least pi/2048).
// So the value is within 2^-69.5 |tan| of the tangent at the reduced h; 2^-69
// |q0| is kept. The reduction's error e (reduced.error) moves tan by at most
// e (1 + tan^2) times 1 + 2^-28.9 while e sqrt(1 + tan^2) <= 2^-30 (the
// angle moves by e, and the cosine of it by e, below 2^-30 of the cosine);
// a larger e makes the bound above 2^-30 |q0|, which the rounding test never
// accepts. (1 + q0^2) (1 + 2^-20) covers (1 + tan^2) (1 + 2^-28.9).
inline Estimate Tangent(const Reduced& reduced, double sign) {
  const int beyond = reduced.step > kTangentSteps ? 1 : 0;
  const int index = beyond != 0 ? kSineSteps - reduced.step : reduced.step;
  const double flip = kSigns[beyond];
  const DoubleDouble h = {flip * reduced.h.hi, flip * reduced.h.lo};
  const DoubleDouble tangent = kTangentOfStep[index];
  const DoubleDouble h_parts = Split(h.hi);
  const double z = h.hi * h.hi;
  const double rho = h.hi * z * (kTan3 + z * (kTan5 + z * kTan7));
  const DoubleDouble a = TwoSum(tangent.hi, h.hi);
  const DoubleDouble sum = FastTwoSum(a.hi, a.lo + (tangent.lo + (h.lo + rho)));
  const DoubleDouble one_minus = FastTwoSum(1, -(tangent.hi * h_parts.hi));
  const double product_rest =
      tangent.hi * ((h_parts.lo + h.lo) + rho) + tangent.lo * (h.hi + rho);
  const DoubleDouble difference =
      FastTwoSum(one_minus.hi, one_minus.lo - product_rest);
  const DoubleDouble both[2] = {sum, difference};
  const QuadrantRule rule = RuleOf(Trigonometric::kTan, reduced.quadrant);
  const int reciprocal = rule.cofunction ^ beyond;
  const DoubleDouble value = Quotient(both[reciprocal], both[1 - reciprocal]);
  const double magnitude = exact::Abs(value.hi);
  const double moved = reduced.error * (1 + 0x1p-20);
  const double error = magnitude * (0x1p-69 + moved * magnitude) + moved;
  const double outer = sign * kSigns[rule.negated];
  return {{outer * value.hi, outer * value.lo}, error};
}

// The correctly rounded value when the estimate decides it.
std::optional<double> RoundEstimate(const Estimate& estimate) {
  return RoundSumIfDecided(estimate.value.hi, estimate.value.lo,
                           estimate.error * (1 + 0x1p-40));
}

// The sign that f(x) takes from x's: -1 for a negative x where f is odd.
constexpr double SignFromArgument(Trigonometric function, bool negative) {
  return IsOdd(function) ? kSigns[negative ? 1 : 0] : 1.0;
}

// f(x) from a reduced |x|, when the fast path's estimate decides it.
template <Trigonometric function>
inline std::optional<double> FastPath(const Reduced& reduced, bool negative) {
  const double sign = SignFromArgument(function, negative);
  return RoundEstimate(function == Trigonometric::kTan
                           ? Tangent(reduced, sign)
                           : SineOrCosine(reduced, function, sign));
}

// The tangent's, inlined: it is long enough that the compiler would rather
// call it from each of Evaluate's three places, and the call costs about a
// tenth of its time.
template <>
[[gnu::always_inline]] inline std::optional<double>
FastPath<Trigonometric::kTan>(const Reduced& reduced, bool negative) {
  return RoundEstimate(
      Tangent(reduced, SignFromArgument(Trigonometric::kTan, negative)));
}

// |x| below which sin x and tan x round to x (their distance from x is below
// half an ulp), and cos x to 1.
constexpr double kSineIsArgument = 0x1p-26;
constexpr double kTangentIsArgument = 0x1p-27;
constexpr double kCosineIsOne = 0x1p-27;

// f(x) for a finite x that is not tiny, when the cheapest reduction cannot
// decide it or does not apply: the fast path with the exact reduction (for
// |x| >= kNoReductionBelow), then the accurate path. Out of line, so that
// Evaluate's common path needs no stack frame.
template <Trigonometric function>
[[gnu::noinline]] double EvaluateRarely(double x) {
  const double magnitude = exact::Abs(x);
  if (magnitude >= kNoReductionBelow) {
    if (const std::optional<double> rounded =
            FastPath<function>(ReduceExactly(magnitude), exact::SignBit(x))) {
      return *rounded;
    }
  }
  return Accurate(function, x);
}

// f(x) for every double x: special values, tiny arguments, then the fast
// path with the cheapest reduction that applies, the fast path with the exact
// reduction when the first cannot decide, and last the accurate path. A
// template, so that each function gets its own straight code.
template <Trigonometric function>
double Evaluate(double x) {
  if (exact::IsNan(x) || exact::IsInf(x)) return exact::DefaultNan();
  const double magnitude = exact::Abs(x);
  if (function == Trigonometric::kCos) {
    if (magnitude < kCosineIsOne) return 1;
  } else if (magnitude < (function == Trigonometric::kSin
                              ? kSineIsArgument
                              : kTangentIsArgument)) {
    return x;
  }
  const bool negative = exact::SignBit(x);
  if (magnitude < kNoReductionBelow) {
    if (const std::optional<double> rounded =
            FastPath<function>({0, 0, {magnitude, 0}, 0}, negative)) {
      return *rounded;
    }
  } else if (magnitude < kCodyWaiteBelow) {
    if (const std::optional<double> rounded =
            FastPath<function>(ReduceCheaply(magnitude), negative)) {
      return *rounded;
    }
  }
  return EvaluateRarely<function>(x);
}

}  // namespace

double Sin(double x) { return Evaluate<Trigonometric::kSin>(x); }
double Cos(double x) { return Evaluate<Trigonometric::kCos>(x); }
double Tan(double x) { return Evaluate<Trigonometric::kTan>(x); }

}  // namespace elementary
