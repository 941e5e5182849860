// SPDX-License-Identifier: MIT
#include <optional>

#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/exp_table.h"
#include "elementary/slow_paths.h"
#include "elementary/undecided.h"
#include "elementary/wide_constants.h"
#include "exact/bits.h"
#include "exact/fixed_point.h"

// exp(x) = 2^k' * 2^(j/1024) * exp(r), with k = 1024 k' + j the integer
// nearest to x * 1024 / ln2 and |r| <= ln2/2048 (plus 2^-30 of it from the
// rounding of k). A quick evaluation first, to 2^-61: the double nearest
// 2^(j/1024) plus a low part in double (see QuickLow). For the few it leaves
// undecided, a second one to 2^-72: the table entry is a 26-bit head and a
// tail; r is r1 on the 2^-27 grid plus a small rest, so head (1 + r1) is
// exact in one double; exp(r) - 1 - r is r^2 times a cubic, in double.
namespace elementary {
namespace {

// The bits of kRoundToInteger: those of kRoundToInteger + k are these plus k
// for |k| < 2^51, and their low 51 bits are 0.
constexpr std::uint64_t kShiftedZeroBits = 0x4338000000000000;
static_assert(kShiftedZeroBits % (std::uint64_t{1} << 51) == 0);

// Above this exp(x) is beyond the double range even after rounding; below
// the negative bound it is below half the least subnormal. In between the
// general path rounds correctly, to inf and zero included.
constexpr double kOverflowBound = 709.8;
constexpr double kUnderflowBound = -745.2;
// The fast path takes |k| <= kHotK (|x| < 707.01), as one compare of the bits
// of k + 1.5 2^52: there |k| < 2^20, k_high is within [-1020, 1020] and the
// result is a normal double. NaNs, infinities and |x| >= 2^41 give bits of
// another form, outside that range too. The general path takes the
// other finite |x| up to 745.2, where |k| < 2^21.
constexpr std::uint64_t kHotK = std::uint64_t{1020} * kSteps;
// Adding and subtracting this rounds a double of magnitude below 2^24 to a
// multiple of 2^-27.
constexpr double kRoundTo2Pow27 = 0x1.8p25;

// The coefficients of r^3, r^4 and r^5 in exp(r): 1/6, 1/24 and 1/120.
constexpr double kCubic = 0x1.5555555555555p-3;
constexpr double kQuartic = 0x1.5555555555555p-5;
constexpr double kQuintic = 0x1.1111111111111p-7;

// Relative error of the fast path's result, below 2^-72.17 (see Evaluate).
constexpr double kFastError = 0x1p-72;

// The quick evaluation's bound: its error (below 2^-61.40, see QuickLow)
// plus the rounding of low +- the bound, below 2^-64 (|low| < 2^-10.52):
// 2^-61.18 at most, within 2^-61.
constexpr double kQuickWidenedError = 0x1p-61;

// The relative error of the fast path when k = 0, so r = x exactly and the
// table entry is 1: all is exact but the square (2^-53 x^2, halved by the
// polynomial), the polynomial (2^-53 (1 + |x|) x^2 with its lower terms),
// its product by the square (2^-54 x^2), the sum with x - r1 (2^-54 x^2 and
// 2^-53 |x - r1|, at most 2^-53 min(|x|, 2^-28)) and the truncation (below
// 2^-55.57 x^2): together below 2^-51.58 x^2 + 2^-53 min(|x|, 2^-28),
// divided by the result, at least 1 - 2^-11.5. Far below kFastError for
// tiny x, where exp(x) is near a rounding boundary more often: the cases the
// fast path leaves undecided try it before the slow path.
double FastErrorNearZero(double x) {
  const double a = exact::Abs(x);
  const double below_grid = a < 0x1p-28 ? a : 0x1p-28;
  return a * a * 0x1p-51 + below_grid * 0x1p-52;
}

// exp(x) = 2^k_high y, as y in [2^(-1/2048), 2) (to the fast path's error)
// and k = 1024 k_high + j, for |x| <= 745.2 (Evaluate runs on any x, and its
// result is then unused). y is the sum hi + lo, not renormalised: |lo| <
// 2^-21.6 (2^-22.09 for |k| < 2^20). k is k_real, and also the bits of the
// double k + 1.5 2^52, which are the integer kShiftedZeroBits + k.
struct Evaluated {
  DoubleDouble y;
  double k_real;
  std::uint64_t shifted_k_bits;
};

// 2^k_high, from the bits of k + 1.5 2^52, for k_high within [-1022,
// 1023]: shifted right by kStepBits they are k_high plus kShiftedZeroBits /
// 2^10, which the shift by 52 drops (2^64 divides kShiftedZeroBits 2^42).
double PowerOfTwoOfHighPart(std::uint64_t shifted_k_bits) {
  return exact::FromBits(((shifted_k_bits >> kStepBits) + exact::kExponentBias)
                         << 52);
}

// x = k ln2/1024 + r: k as k_real and as the bits of the double k + 1.5
// 2^52 (the integer kShiftedZeroBits + k), j = k mod 1024, and r as t -
// step2 (see Evaluate for their errors).
struct Reduced {
  double k_real;
  std::uint64_t shifted_k_bits;
  std::uint64_t j;
  double t;
  double step2;
};

Reduced Reduce(double x) {
  const double shifted_k = x * kStepsPerUnit + kRoundToInteger;
  const std::uint64_t shifted_k_bits = exact::BitsOf(shifted_k);
  const double k_real = shifted_k - kRoundToInteger;
  return {k_real, shifted_k_bits, shifted_k_bits & (kSteps - 1),
          x - k_real * kStep1, k_real * kStep2};
}

Evaluated Evaluate(double x) {
  const Reduced reduced = Reduce(x);

  // The reduced argument, R = ln2/2048 (1 + 2^-30) < 2^-11.52 at most. t = x
  // - k kStep1 is exact: k kStep1 is (|k| < 2^21, kStep1 of 32 bits), both
  // are multiples of 2^-64 (k = 0 or |x| >= 2^-12) and |t| < 2^-11.4. r1 is
  // t on the 2^-27 grid: |r1| < 2^-11.5, 16 bits. t - r1 is exact (a
  // multiple of 2^-64 below 2^-28, or the bits of x below the grid when k =
  // 0). step2 errs by 2^-78 (|step2| < 2^-24.47) and kStep2 by 2^-99.3 of
  // ln2/1024, times |k|: r1 + (t - r1) - step2 is the exact r to 2^-77.51,
  // or to 2^-76.51 for |k| >= 2^20 (|step2| < 2^-23.47). r, the rounded t -
  // step2, errs by 2^-65 more.
  const double t = reduced.t;
  const double step2 = reduced.step2;
  const double r = t - step2;
  const double r1 = (t + kRoundTo2Pow27) - kRoundTo2Pow27;
  const double t_minus_r1 = t - r1;

  // exp(r) - 1 = r1 + (t - r1) - step2 + r^2 (1/2 + r/6 + r^2/24 + r^3/120),
  // the truncation below 2^-78.6. The square errs by 2 R 2^-65 + 2^-53 R^2 =
  // 2^-74.77 (r's error and the product's rounding), the polynomial by
  // 2^-53 (its two sums with 0.5), 2^-65.5 (the rounding of 1/6, of its
  // product by r, and r's error) and R^2 |t - r| / 120 (t in place of r in
  // the last term, which shortens the chain of dependent operations).
  const double square = r * r;
  const double polynomial =
      (0.5 + r * kCubic) + square * (kQuartic + t * kQuintic);

  // 2^(j/1024) exp(r) = head (1 + r1) + the rest. head (1 + r1) is exact in
  // `high`: head r1 is (26 + 16 bits), and head + head r1 is a multiple of
  // 2^-52 in [1, 2) (head 1 + r1 on the 2^-27 grid when j = 0). The rest is
  // tail (1 + r) - head step2 + head (t - r1) + (head + tail) r^2
  // polynomial. Its errors: the table's own (2^-80), tail times r's error
  // and the rounding of tail r (2^-91 each), the sum with tail (2^-79), head
  // step2 (below 2^-23.47) and the difference (2^-77 each), head (t - r1)
  // (2^-80) and the sum (2^-77); nearest in place of head + tail (2^-53) times
  // r^2 polynomial < 2^-24.04, the square's error times (head + tail)
  // polynomial < 1.0002, the polynomial's times 2 R^2, the two products
  // (2^-76 halved by the polynomial, 2^-77): 2^-73.31, with the truncation
  // times 2; the final sum, below 2^-22.09 (2^-76). With r's error times y <
  // 2 (2^-76.51): 2^-72.64 of y >= 1 - 2^-11.5, or 2^-72.17 for |k| >= 2^20
  // (the roundings of head step2 and of the sums double). For k = 0 all is
  // exact (head 1, tail 0, nearest 1, r = x, step2 = 0) but the polynomial's
  // part and the final sum.
  const Exp2Entry& entry = kExp2Table[reduced.j];
  const double high = entry.head + entry.head * r1;
  const double low = (((entry.tail + entry.tail * r) - entry.head * step2) +
                      entry.head * t_minus_r1) +
                     (entry.nearest * square) * polynomial;
  return {{high, low}, reduced.k_real, reduced.shifted_k_bits};
}

// 2^(j/1024) exp(r) - nearest, the low part of the quick evaluation, for
// the table entry of j and r = t - step2 (for |k| <= kHotK):
// 2^(j/1024) = nearest + tn, tn = (head - nearest) + tail, and
// exp(r) = 1 + r + r^2 (1/2 + r/6 + r^2/24) + the truncation, so the low
// part is tn + nearest r + (nearest r^2) (1/2 + r/6 + r^2/24), with tn r
// left out. Its errors, absolute on y = 2^(j/1024) exp(r_exact) < 2: r's
// (2^-65 + 2^-76.51, see Evaluate) times y, 2^-64; the truncation, below
// 2^-64.55 times 2, 2^-63.55; tn r left out, below (2^-53 + 2^-80) R =
// 2^-64.53; the roundings of nearest r, of its sum with tn and of the final
// sum, each of magnitude below 2^-10.52 (2 R plus 2^-53 and 2^-22), 2^-64
// each; the table (2^-80) and the rounding of tn (2^-106, |tn| <= 2^-53 +
// 2^-80, head - nearest exact: both within 2^-25 of each other on the 2^-52
// grid); nearest in place of 2^(j/1024) in the quadratic part (2^-76.06),
// the square's rounding and r's error in it (2^-74.77 times nearest times
// the polynomial), the polynomial's two sums with 1/2 and its products
// (2^-75.06 times 2 R^2), the two products by nearest r^2 and the
// polynomial (2^-76.06 each) and the rounding of 1/6 and 1/24 (2^-88.59):
// together below 2^-61.40.
double QuickLow(const Exp2Entry& entry, double r) {
  const double tn = (entry.head - entry.nearest) + entry.tail;
  const double square = r * r;
  const double polynomial = (0.5 + r * kCubic) + square * kQuartic;
  return (tn + entry.nearest * r) + (entry.nearest * square) * polynomial;
}

// The special values of Exp: NaNs, overflow and underflow beyond the
// bounds; nothing for the others.
std::optional<double> ExpSpecialValue(double x) {
  if (exact::IsNan(x)) return exact::QuietNan(x);
  if (x > kOverflowBound) return exact::FromBits(std::uint64_t{0x7FF} << 52);
  if (x < kUnderflowBound) return 0.0;
  return std::nullopt;
}

// The rounding of 2^k_high y off the fast path: any result, those near or
// below the least normal double too (rounded to the subnormal grid), and
// those beyond the largest.
std::optional<double> RoundUnusualIfDecided(const Evaluated& v, int k_high,
                                            double error) {
  // y is in [2^(-1/2048), 2): for these k_high the result is normal, or
  // overflows to inf in the exact product by 2^k_high.
  const DoubleDouble y = FastTwoSum(v.y.hi, v.y.lo);
  if (k_high >= -1021 && k_high <= 1023) {
    const std::optional<double> decided = RoundIfDecided(y, error);
    if (decided) return *decided * exact::PowerOfTwo(k_high);
    return std::nullopt;
  }
  return RoundScaledIfDecided(y, error, k_high);
}

// Exp for the arguments the quick evaluation leaves undecided (those within
// 2^-61 of a midpoint: about 1 in 400 floats of ordinary size, 1 in 68 of
// all floats, as a tiny float's exp is often near one) and for the finite
// ones the fast path leaves aside (|x| > 707.01): 2^(j/1024) exp(r) to
// 2^-72.17 (see Evaluate) and one rounding test, with the tighter error
// bound when k = 0, then the slow path. Exp's quick test decides every |x|
// below 2^-60, so the slow path never sees one. Kept out of line, so that
// the fast path needs no stack frame.
[[gnu::noinline]] double ExpAccurate(double x) {
  const Evaluated v = Evaluate(x);
  const int k = static_cast<int>(v.k_real);
  const int j = k & (kSteps - 1);
  const int k_high = (k - j) / kSteps;  // exact: k - j is a multiple of 1024
  const double error = k == 0 ? FastErrorNearZero(x) : kFastError;
  if (const std::optional<double> decided =
          RoundUnusualIfDecided(v, k_high, error)) {
    return *decided;
  }
  return SlowExp(x);
}

// Exp for the arguments the fast path leaves aside: the special values, and
// the others through ExpAccurate.
[[gnu::noinline]] double ExpOffTheFastPath(double x) {
  if (const std::optional<double> special = ExpSpecialValue(x)) {
    return *special;
  }
  return ExpAccurate(x);
}

}  // namespace

// The fixed-point exp(x) for |x| >= 2^-60: x - k2 ln2 in 288-bit
// arithmetic, its exponential by the Taylor series, rounded with Ziv's test.
double SlowExp(double x) {
  const int k2 = static_cast<int>(
      (x * (kStepsPerUnit / kSteps) + kRoundToInteger) - kRoundToInteger);
  const exact::SignedFixedPoint<kSlowLimbs> reduced =
      Subtract(exact::SignedFixedFromDoubleDouble<kSlowLimbs>(x, 0),
               exact::SignedFixedPoint<kSlowLimbs>{
                   MultiplySmall(kLn2Fixed,
                                 static_cast<std::uint32_t>(k2 < 0 ? -k2 : k2)),
                   k2 < 0});
  const exact::FixedPoint<kSlowLimbs> y = ExpOfSmall(reduced);
  // ln2's truncation times |k2| <= 1100, then times exp(r) < 1.5, plus the
  // series' own error.
  const std::uint32_t error = 1100 * 3 / 2 + 1 + kExpOfSmallError * 3 / 2;
  return RoundAtLastLevel(y, exact::FixedFromUnits<kSlowLimbs>(error), k2,
                          false);
}

exact::FixedPoint<kSlowLimbs> ExpOfSmall(
    const exact::SignedFixedPoint<kSlowLimbs>& r) {
  // Terms |r|^n / n!, truncated, summed by sign: each term errs by at most
  // about 2.1 units, and at most 70 terms are nonzero for |r| <= 0.75.
  exact::FixedPoint<kSlowLimbs> positive =
      exact::FixedFromInteger<kSlowLimbs>(1);
  exact::FixedPoint<kSlowLimbs> negative =
      exact::FixedFromInteger<kSlowLimbs>(0);
  exact::FixedPoint<kSlowLimbs> term = exact::FixedFromInteger<kSlowLimbs>(1);
  for (std::uint32_t n = 1; !IsZero(term); ++n) {
    term = DivideSmall(Multiply(term, r.magnitude), n);
    if (r.negative && n % 2 == 1) {
      negative = Add(negative, term);
    } else {
      positive = Add(positive, term);
    }
  }
  return Subtract(positive, negative);
}

double Exp(double x) {
  // One compare of the bits of the shifted k picks the fast path.
  const Reduced reduced = Reduce(x);
  if (reduced.shifted_k_bits - (kShiftedZeroBits - kHotK) > 2 * kHotK) {
    return ExpOffTheFastPath(x);
  }
  const Exp2Entry& entry = kExp2Table[reduced.j];
  const double r = reduced.t - reduced.step2;
  const double low = QuickLow(entry, r);
  // y = nearest + low to 2^-61.40, in [2^(-1/2048), 2), so that 2^k_high
  // times its rounding is a normal double, exactly. Below 2^-60 this test
  // decides 1 (nearest 1, |low| + the bound < 2^-59.4), as it must.
  double rounded = 0;
  if (RoundSumWithinIfDecided(entry.nearest, low, kQuickWidenedError,
                              rounded)) {
    return rounded * PowerOfTwoOfHighPart(reduced.shifted_k_bits);
  }
  return ExpAccurate(x);
}

}  // namespace elementary
