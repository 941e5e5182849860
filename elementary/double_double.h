// SPDX-License-Identifier: MIT
// Double-double arithmetic: a value carried as the unevaluated sum hi + lo of
// two doubles, built from the error-free transformations of Knuth, Dekker and
// Veltkamp. Only IEEE + - * / in round to nearest: no FMA, and this code must
// be compiled with -ffp-contract=off so that no compiler fuses a * b + c.
// The transformations are exact as long as nothing overflows or underflows.
#ifndef TAVIMOR_ELEMENTARY_DOUBLE_DOUBLE_H_
#define TAVIMOR_ELEMENTARY_DOUBLE_DOUBLE_H_

#include <optional>

#include "exact/bits.h"

namespace elementary {

// Adding and subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51
// to an integer, to nearest (the sum's last place is 1).
inline constexpr double kRoundToInteger = 0x1.8p52;

struct DoubleDouble {
  double hi;
  double lo;
};

// a + b = s + e exactly, for any a and b (Knuth's TwoSum, 6 operations).
inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// a + b = s + e exactly, provided a == 0 or |a| >= |b| (3 operations).
inline DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo with hi and lo of at most 26 significant bits each (Veltkamp's
// split by 2^27 + 1); needs |a| < 2^995 so that the product cannot overflow.
inline DoubleDouble Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b = p + e exactly (Dekker's TwoProduct), provided nothing overflows,
// |a|, |b| < 2^995, and the error term e is not below the normal range.
inline DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble as = Split(a);
  const DoubleDouble bs = Split(b);
  const double e =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

// x + y for double-doubles, renormalised; relative error below 2^-103 unless
// the sum cancels (then the absolute error is below 2^-104 (|x| + |y|)).
inline DoubleDouble Add(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble s = TwoSum(x.hi, y.hi);
  const DoubleDouble t = TwoSum(x.lo, y.lo);
  const DoubleDouble u = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(u.hi, u.lo + t.lo);
}

// x + y for a double-double x and a double y, renormalised, with the same
// error as Add.
inline DoubleDouble Add(DoubleDouble x, double y) {
  const DoubleDouble s = TwoSum(x.hi, y);
  return FastTwoSum(s.hi, s.lo + x.lo);
}

// x * y for double-doubles, renormalised; relative error below 2^-102
// (the lo * lo product is left out).
inline DoubleDouble Mul(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble p = TwoProduct(x.hi, y.hi);
  return FastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

// x * y for a double-double x and a double y, renormalised; relative error
// below 2^-103.
inline DoubleDouble Mul(DoubleDouble x, double y) {
  const DoubleDouble p = TwoProduct(x.hi, y);
  return FastTwoSum(p.hi, p.lo + x.lo * y);
}

// The round-to-nearest double of a value known to lie within `error` (an
// absolute bound, already inflated by the caller's margin) of hi + lo, or
// nothing when the values in that interval do not all round to one double.
// Rounding is monotone, so comparing the two ends decides; the ends are
// widened by 2^-50 |lo|, which covers the rounding of lo +- error.
inline std::optional<double> RoundSumIfDecided(double hi, double lo,
                                               double error) {
  const double d = error + exact::Abs(lo) * 0x1p-50;
  const double up = hi + (lo + d);
  const double down = hi + (lo - d);
  if (up != down) return std::nullopt;
  return up;
}

// As RoundSumIfDecided, for a caller whose `widened` bound already covers
// error + 2^-50 |lo| (a constant, where |lo| is known to be small): true
// when decided, the double in `rounded`. A plain bool, which a hot caller's
// branch tests directly (an optional costs it a flag and a second test).
inline bool RoundSumWithinIfDecided(double hi, double lo, double widened,
                                    double& rounded) {
  rounded = hi + (lo + widened);
  return rounded == hi + (lo - widened);
}

// Ziv's rounding test: the correctly rounded double of a value y with
// |y - (hi + lo)| <= relative_error * |y|, or nothing when that interval holds
// a rounding boundary. Needs relative_error <= 2^-50 and hi + lo in the normal
// range (or overflowing, which gives +-inf correctly).
inline std::optional<double> RoundIfDecided(DoubleDouble y,
                                            double relative_error) {
  // The factor 1 + 2^-44 covers |y| <= |hi + lo| / (1 - relative_error) and
  // the roundings of the product.
  return RoundSumIfDecided(y.hi, y.lo,
                           relative_error * exact::Abs(y.hi) * (1 + 0x1p-44));
}

// As RoundIfDecided, for the value y * 2^k: correctly rounded into the
// subnormals (rounding to the grid of the least subnormal, not to 53 bits) and
// to +-inf on overflow. Needs 2^-500 <= |y.hi| <= 2^500. Undecided also within
// a relative 2^-40 of 2^-1022, where the grid changes.
std::optional<double> RoundScaledIfDecided(DoubleDouble y,
                                           double relative_error, int k);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_DOUBLE_DOUBLE_H_
