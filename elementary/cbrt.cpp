// SPDX-License-Identifier: MIT
#include <optional>

#include "elementary/cbrt_fit.h"
#include "elementary/cube_root_decision.h"
#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/slow_paths.h"
#include "exact/bits.h"
#include "exact/fixed_point.h"

// cbrt(x) for |x| = t 2^(3q), t in [1, 8): a polynomial in double gives
// cbrt(t) to 2^-21.8, rounded to y of 17 bits, so that y^3 and t - y^3 are
// exact in double. Then cbrt(t) = y (1 + h)^(1/3) with h = (t - y^3) / y^3,
// |h| < 2^-15.3, and a short series in h, all in plain double, gives the
// correction to 2^-67.5. Where the rounding test cannot decide, the result is
// next to a midpoint M of two doubles, and comparing M^3 with t exactly in
// fixed point settles it (a cube root of a double is never itself a midpoint).
namespace elementary {
namespace {

// Adding and subtracting 1.5 * 2^36 rounds a double in [0, 2^35) to a
// multiple of 2^-16.
constexpr double kRoundTo16Bits = 0x1.8p36;

// Relative error of the root y + y c against cbrt(t). The polynomial's
// 2^-21.9 and its roundings leave y0 within 2^-21.8 of cbrt(t), rounding to a
// multiple of 2^-16 (y >= 1 - 2^-16) adds 2^-17: |y / cbrt(t) - 1| < 2^-16.9,
// so |h| < 2^-15.3. y = Y 2^-16 with Y <= 2^17, so y^2 and y^3 are exact, and
// t - y^3 is exact by Sterbenz's lemma; the division rounds h by 2^-53 of
// itself, which moves c by 2^-69.9. Against the series (1 + h)^(1/3) - 1 the
// computed c errs by the truncation from h^5 on (below 2^-80.5), the rounded
// first coefficient (2^-70.9), the roundings of 1/3 + h(...) and of its
// product by h (2^-70.3 and 2^-70): c within 2^-68.2. y c is rounded once
// more (2^-69, y c < 2^-15.8), and y + y c is exact in the FastTwoSum. Total
// below 2^-67.5; the test uses 2^-66.
constexpr double kRootError = 0x1p-66;

// The double next to a positive finite y, above or below.
double NextUp(double y) { return exact::FromBits(exact::BitsOf(y) + 1); }
double NextDown(double y) { return exact::FromBits(exact::BitsOf(y) - 1); }

}  // namespace

// Used where the rounding test failed: the exact root is then next to the
// midpoint between root.hi and its neighbour on root.lo's side.
double RoundCubeRootNearMidpoint(double t, DoubleDouble root) {
  const double hi = root.hi;
  const bool above = root.lo > 0;
  // Half the gap to the neighbour on root.lo's side (smaller below a power
  // of two).
  const double half_gap =
      above ? (NextUp(hi) - hi) * 0.5 : (hi - NextDown(hi)) * 0.5;
  const exact::SignedFixedPoint<kSlowLimbs> midpoint =
      exact::SignedFixedFromDoubleDouble<kSlowLimbs>(
          hi, above ? half_gap : -half_gap);
  // The midpoint has at most 55 significant bits below 2: its cube has at
  // most 165 fraction bits, exact in 288.
  const exact::FixedPoint<kSlowLimbs> cube = Multiply(
      Multiply(midpoint.magnitude, midpoint.magnitude), midpoint.magnitude);
  const int order = Compare(cube, exact::FixedFromDouble<kSlowLimbs>(t));
  if (above) return order < 0 ? NextUp(hi) : hi;
  return order > 0 ? NextDown(hi) : hi;
}

namespace {

// Zeros, infinities and NaNs, and subnormals: scaled by 2^54, their root is
// 2^18 times a normal double's, and the root of a subnormal is normal, so the
// scaling back is exact.
double CbrtOfUnusual(double x) {
  if (exact::IsNan(x)) return exact::QuietNan(x);
  if (x == 0 || exact::IsInf(x)) return x;
  return Cbrt(x * 0x1p54) * 0x1p-18;
}

}  // namespace

double Cbrt(double x) {
  const std::uint64_t bits = exact::BitsOf(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  // One compare sends zeros, subnormals, infinities and NaNs aside.
  if (static_cast<unsigned>(biased - 1) >= 0x7FE) return CbrtOfUnusual(x);

  // e = 3 q + i with i in {0, 1, 2}; the offset keeps the division on
  // nonnegative numbers.
  const int e = biased - exact::kExponentBias;
  const int q = static_cast<int>(static_cast<unsigned>(e + 3 * 400) / 3) - 400;
  const int i = e - 3 * q;
  const std::uint64_t fraction = bits & exact::kFractionMask;
  const double m =
      exact::FromBits(fraction | (std::uint64_t{exact::kExponentBias} << 52));
  const double t = exact::FromBits(
      fraction | (static_cast<std::uint64_t>(exact::kExponentBias + i) << 52));

  const double m2 = m * m;
  const double p0 = kCbrtFit[0] + m * kCbrtFit[1];
  const double p1 = kCbrtFit[2] + m * kCbrtFit[3];
  const double p2 = kCbrtFit[4] + m * kCbrtFit[5];
  const double y0 =
      (p0 + m2 * (p1 + m2 * (p2 + m2 * kCbrtFit[6]))) * kCbrtOfPowers[i];
  const double y = (y0 + kRoundTo16Bits) - kRoundTo16Bits;

  const double y3 = y * y * y;  // exact
  const double h = (t - y3) / y3;
  const double c =
      h * (kSeries[0] + h * (kSeries[1] + h * (kSeries[2] + h * kSeries[3])));
  const DoubleDouble root = FastTwoSum(y, y * c);

  const std::optional<double> decided = RoundIfDecided(root, kRootError);
  const double r = decided ? *decided : RoundCubeRootNearMidpoint(t, root);
  // r is in [1, 2] and |q| <= 341: r 2^q is a normal double, so the product
  // with the signed power of two is exact.
  return r * exact::FromBits(
                 (bits & exact::kSignMask) |
                 (static_cast<std::uint64_t>(q + exact::kExponentBias) << 52));
}

}  // namespace elementary
