// SPDX-License-Identifier: MIT
#include <optional>

#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/exp_table.h"
#include "elementary/slow_paths.h"
#include "elementary/undecided.h"
#include "elementary/wide.h"
#include "exact/bits.h"

// exp(x) = 2^k' * 2^(j/128) * exp(r), with k = 128 k' + j the integer nearest
// to x * 128 / ln2 and |r| <= ln2/256 (plus 2^-36 of it from the rounding of
// k). The table and the reduction are double-double; exp(r) - 1 is a degree 7
// polynomial whose first terms are exact products.
namespace elementary {
namespace {

// Adding and subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51
// to an integer.
constexpr double kRoundToInteger = 0x1.8p52;

// Above this exp(x) is beyond the double range even after rounding; below
// the negative bound it is below half the least subnormal. In between the
// general path rounds correctly, to inf and zero included.
constexpr double kOverflowBound = 709.8;
constexpr double kUnderflowBound = -745.2;
// Below this |x|, exp(x) rounds like 1 + x: no rounding boundary lies between
// 1 + x and 1 + x + x^2/2 < 1 + x + 2^-121.
constexpr double kTinyBound = 0x1p-60;

// The fast path takes tiny bound <= |x| < kHotBound, as one compare of the
// bits of |x|: there k = round(128 x / ln2) lies within +-130558, so k_high
// is within [-1020, 1019] and the result is a normal double.
constexpr std::uint64_t kTinyBoundBits = 0x3C30000000000000;  // 2^-60
constexpr std::uint64_t kHotBoundBits = 0x4086180000000000;   // 707
// Adding and subtracting these rounds a double of magnitude below 2^17 to a
// multiple of 2^-34, 2^-35 and 2^-25.
constexpr double kRoundTo2Pow34 = 0x1.8p18;
constexpr double kRoundTo2Pow35 = 0x1.8p17;
constexpr double kRoundTo2Pow25 = 0x1.8p27;

// Relative error of the fast path's result. The reduction is exact but for
// k * kStep3 and the tail of ln2 (below 2^-110 absolute); the polynomial's
// truncation is below 2^-83, its double-evaluated cubic part (|.| < 2^-28)
// errs by less than 2^-79, the sums of the low parts by less than 2^-79, the
// low part of the square by less than 2^-94; the table adds less than 2^-100
// and the final product less than 2^-84.3 (see Evaluate). Total below 2^-77.5;
// the test uses 2^-74.
constexpr double kFastError = 0x1p-74;
// The absolute bound RoundIfDecided would make of kFastError for |y| < 2,
// widened by 2^-50 |y.lo| < 2^-83 for the rounding of y.lo +- error: the
// rounding test on y.hi + y.lo needs no renormalisation first.
constexpr double kFastWidenedError = 0x1p-73 * (1 + 0x1p-44) + 0x1p-83;

// The relative error of the fast path when k = 0, so r = x exactly and the
// table entry is 1: the cubic part errs by less than 2^-52 |x|^3 (with the
// truncation, 2^-15 |x|^8 <= 2^-52 |x|^3 here), the sums of the low parts by
// less than 2^-103 |x| + 2^-105.9, half the square's low part by less than
// 2^-85.8 |x|, and the final sum of the parts of p below the 2^-35 grid by
// less than 2^-52 min(|x|, 2^-36). For tiny x that is far below kFastError,
// and 1 + x near a rounding boundary is then decided without the slow path.
double FastErrorNearZero(double x) {
  const double a = exact::Abs(x);
  const double below_grid = a < 0x1p-36 ? a : 0x1p-36;
  return 0x1p-104 + a * (0x1p-85 + a * a * 0x1p-50) + below_grid * 0x1p-52;
}

// exp(x) = 2^k_high y, as y in [2^(-1/256), 2) (to the fast path's error)
// and k = 128 k_high + j, for |x| < 745.2 outside the tiny bound. y is the
// sum hi + lo, not renormalised: |lo| < 2^-33.5.
struct Evaluated {
  DoubleDouble y;
  int k;
  int k_high;
};

Evaluated Evaluate(double x) {
  const double k_real = (x * kStepsPerUnit + kRoundToInteger) - kRoundToInteger;
  const int k = static_cast<int>(k_real);
  const int j = k & 127;
  const int k_high = (k - j) / 128;  // exact: k - j is a multiple of 128

  // r = x - k ln2/128 as r_hi + r_lo: x - k kStep1 is exact (both are
  // multiples of 2^-61 and the difference is below 2^-7), TwoSum keeps the
  // next term exactly.
  const double t = x - k_real * kStep1;
  const DoubleDouble r0 = TwoSum(t, -k_real * kStep2);
  const double r_hi = r0.hi;
  const double r_lo = r0.lo - k_real * kStep3;

  // r_hi^2 = square_hi + square_lo without a TwoProduct: r_hi = r1 + r2 with
  // r1 on the 2^-34 grid (26 bits, |r_hi| < 2^-8), so r1^2 is exact, and
  // r_hi^2 - r1^2 = r2 (r_hi + r1), |r2| <= 2^-35; that product, the sum
  // r_hi + r1 and r1^2 - square_hi (below 2^-41.9) round by less than 2^-93.3
  // together, and by less than 9 2^-88 |r_hi| (r1 = 0 when |r_hi| < 2^-35).
  const double square_hi = r_hi * r_hi;
  const double r1 = (r_hi + kRoundTo2Pow34) - kRoundTo2Pow34;
  const double r2 = r_hi - r1;  // exact
  const double square_lo = (r1 * r1 - square_hi) + r2 * (r_hi + r1);

  // exp(r) - 1 = r + r^2/2 + r^3 (1/6 + r/24 + ...).
  const double cubic =
      square_hi * r_hi *
      (0x1.5555555555555p-3 +
       r_hi * (0x1.5555555555555p-5 +
               r_hi * (0x1.1111111111111p-7 +
                       r_hi * (0x1.6c16c16c16c17p-10 +
                               r_hi * 0x1.a01a01a01a01ap-13))));
  const DoubleDouble head = FastTwoSum(r_hi, 0.5 * square_hi);
  const double tail =
      head.lo + (r_lo + (0.5 * square_lo + (r_hi * r_lo + cubic)));

  // 2^(j/128) (1 + p), p = head.hi + tail, |p| < 2^-8.5, without a
  // TwoProduct: p1, head.hi on the 2^-35 grid (27 bits), times table_1, the
  // table's high part on the 2^-25 grid (26 bits), is exact, and so is its
  // sum with the table's high part. The other parts of the product are
  // below 2^-33.5: head.hi - p1 is exact and below 2^-36, its sum with tail
  // rounds by 2^-89, the products by table.hi and table_2 (below 2^-26) by
  // 2^-88 each, the four sums by 2^-88, 2^-87, 2^-87 and 2^-86; table.lo
  // tail is left out (2^-113). Together below 2^-84.3 of the result. For
  // k = 0 all of it is exact but the sum head.hi - p1 + tail, which rounds by
  // less than 2^-52 min(|x|, 2^-36).
  const DoubleDouble table = kExp2Table[j];
  const double table_1 = (table.hi + kRoundTo2Pow25) - kRoundTo2Pow25;
  const double table_2 = table.hi - table_1;  // exact
  const double p1 = (head.hi + kRoundTo2Pow35) - kRoundTo2Pow35;
  const double p_rest = (head.hi - p1) + tail;
  const DoubleDouble sum = FastTwoSum(table.hi, table_1 * p1);
  const double low =
      sum.lo +
      (table.lo + (table_2 * p1 + (table.hi * p_rest + table.lo * head.hi)));
  return {{sum.hi, low}, k, k_high};
}

// The special values of Exp: NaNs, overflow and underflow beyond the
// bounds, and tiny arguments; nothing for the others.
std::optional<double> ExpSpecialValue(double x) {
  if (exact::IsNan(x)) return exact::QuietNan(x);
  if (x > kOverflowBound) return exact::FromBits(std::uint64_t{0x7FF} << 52);
  if (x < kUnderflowBound) return 0.0;
  if (exact::Abs(x) < kTinyBound) return 1.0 + x;
  return std::nullopt;
}

// The rounding of 2^k_high y outside the fast path's range: results near or
// below the least normal double (rounded to the subnormal grid), or beyond
// the largest.
std::optional<double> RoundUnusualIfDecided(const Evaluated& v, double error) {
  // y is in [2^(-1/256), 2): for these k_high the result is normal, or
  // overflows to inf in the exact product by 2^k_high.
  const DoubleDouble y = FastTwoSum(v.y.hi, v.y.lo);
  if (v.k_high >= -1021 && v.k_high <= 1023) {
    const std::optional<double> decided = RoundIfDecided(y, error);
    if (decided) return *decided * exact::PowerOfTwo(v.k_high);
    return std::nullopt;
  }
  return RoundScaledIfDecided(y, error, v.k_high);
}

}  // namespace

// The fixed-point exp(x) for |x| >= kTinyBound: x - k2 ln2 in 288-bit
// arithmetic, its exponential by the Taylor series, rounded with Ziv's test.
double SlowExp(double x) {
  const int k2 = static_cast<int>(
      (x * (kStepsPerUnit / 128) + kRoundToInteger) - kRoundToInteger);
  const SignedWide reduced = Subtract(
      SignedWideFromDoubleDouble(x, 0),
      SignedWide{MultiplySmall(kLn2Wide,
                               static_cast<std::uint32_t>(k2 < 0 ? -k2 : k2)),
                 k2 < 0});
  const Wide y = ExpOfSmall(reduced);
  // ln2's truncation times |k2| <= 1100, then times exp(r) < 1.5, plus the
  // series' own error.
  const std::uint32_t error = 1100 * 3 / 2 + 1 + kExpOfSmallError * 3 / 2;
  const std::optional<double> decided = exact::RoundIfDecided(
      y, exact::FixedFromUnits<kWideLimbs>(error), k2, false);
  if (decided) return *decided;
  CountUndecided();
  return exact::ToDouble(y, k2, false);
}

Wide ExpOfSmall(const SignedWide& r) {
  // Terms |r|^n / n!, truncated, summed by sign: each term errs by at most
  // about 2.1 units, and at most 70 terms are nonzero for |r| <= 0.75.
  Wide positive = WideFromInteger(1);
  Wide negative = WideFromInteger(0);
  Wide term = WideFromInteger(1);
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
  // One compare of the bits of |x| sends the special values and the
  // results near the ends of the range aside.
  const std::uint64_t magnitude_bits = exact::BitsOf(x) & ~exact::kSignMask;
  const bool hot =
      magnitude_bits - kTinyBoundBits < kHotBoundBits - kTinyBoundBits;
  if (!hot) {
    if (const std::optional<double> special = ExpSpecialValue(x)) {
      return *special;
    }
  }
  const Evaluated v = Evaluate(x);
  if (hot && v.k != 0) {
    const std::optional<double> decided =
        RoundSumWithinIfDecided(v.y.hi, v.y.lo, kFastWidenedError);
    // k_high is within [-1020, 1019] here: 2^k_high is a normal double.
    if (decided) {
      return *decided *
             exact::FromBits(
                 static_cast<std::uint64_t>(v.k_high + exact::kExponentBias)
                 << 52);
    }
  } else if (const std::optional<double> decided = RoundUnusualIfDecided(
                 v, v.k == 0 ? FastErrorNearZero(x) : kFastError)) {
    return *decided;
  }
  return SlowExp(x);
}

}  // namespace elementary
