// SPDX-License-Identifier: MIT
#include "elementary/double_double.h"

namespace elementary {

std::optional<double> RoundScaledIfDecided(DoubleDouble y,
                                           double relative_error, int k) {
  if (y.hi == 0) return std::nullopt;
  const int e = exact::ExponentOf(y.hi);
  if (e + k < -1076) {
    // |y| < 2^(e + 1 + k) * (1 + 2^-50) < 2^-1075 (half the least subnormal).
    return relative_error <= 0x1p-50
               ? std::optional<double>(exact::CopySign(0.0, y.hi))
               : std::nullopt;
  }
  const double error = relative_error * exact::Abs(y.hi) * (1 + 0x1p-44);
  if (e + k >= -1021) {
    // |y * 2^k| >= 2^-1021: a normal result, or an overflow to +-inf.
    const std::optional<double> r = RoundSumIfDecided(y.hi, y.lo, error);
    if (!r) return std::nullopt;
    return exact::ScaleByPowerOfTwo(*r, k);
  }
  // Here -1076 <= e + k <= -1022, so 2^(-1022-k) is a normal double.
  const double least_normal = exact::PowerOfTwo(-1022 - k);
  const double magnitude = exact::Abs(y.hi);
  if (magnitude >= least_normal * (1 + 0x1p-40)) {
    const std::optional<double> r = RoundSumIfDecided(y.hi, y.lo, error);
    if (!r) return std::nullopt;
    return exact::ScaleByPowerOfTwo(*r, k);
  }
  if (magnitude > least_normal * (1 - 0x1p-40)) return std::nullopt;
  // Subnormal result. With B = 2^(-1022-k), the doubles in [B, 2B) are spaced
  // by 2^(-1074-k), the least subnormal before scaling: rounding B + |y| to
  // double is rounding |y| to that grid. B + |hi| = s.hi + s.lo exactly.
  const bool negative = y.hi < 0;
  const double h = negative ? -y.hi : y.hi;
  const double l = negative ? -y.lo : y.lo;
  const DoubleDouble s = TwoSum(least_normal, h);
  // s.lo + l is rounded once more: widen the interval by 2^-50 of it.
  const double u = s.lo + l;
  const std::optional<double> r =
      RoundSumIfDecided(s.hi, u, error + exact::Abs(u) * 0x1p-50);
  if (!r || *r < least_normal) return std::nullopt;
  // *r - B is a multiple of the grid below 2^-1022 * 2^-k: exact, and so is
  // its scaling.
  const double magnitude_out = exact::ScaleByPowerOfTwo(*r - least_normal, k);
  return negative ? -magnitude_out : magnitude_out;
}

}  // namespace elementary
