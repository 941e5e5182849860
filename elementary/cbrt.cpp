// SPDX-License-Identifier: MIT
#include <optional>

#include "elementary/bits.h"
#include "elementary/cube_root_decision.h"
#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/wide.h"

// cbrt(x) for |x| = t 2^(3q), t in [1, 8): a polynomial and a Newton step in
// double give cbrt(t) to 2^-43.9, one Newton step in double-double to 2^-87.
// Where the rounding test cannot decide, the result is next to a midpoint M
// of two doubles, and comparing M^3 with t exactly in fixed point settles it
// (a cube root of a double is never itself a midpoint).
namespace elementary {
namespace {

// cbrt(m) on [1, 2) to 2^-21.9 (Chebyshev fit of degree 6, checked on a
// grid of 20001 points), constant term first.
constexpr double kCbrtFit[7] = {0x1.cb68f94b94beap-2,  0x1.e33114033c8b7p-1,
                                -0x1.4f65258278179p-1, 0x1.8026ac948a766p-2,
                                -0x1.1d2e558db1d25p-3, 0x1.e346250683378p-6,
                                -0x1.6254d5208eb99p-9};
// cbrt(2^i) for i = 0, 1, 2.
constexpr double kCbrtOfPowers[3] = {1.0, 0x1.428a2f98d728bp+0,
                                     0x1.965fea53d6e3dp+0};
constexpr double kOneThird = 0x1.5555555555555p-2;

// Relative error of the double-double root: the polynomial and one Newton
// step in double leave y = cbrt(t)(1 + eps) with |eps| <= 2^-43.9 (2^-43.9 from
// the square of 2^-21.9, plus the step's roundings); the exact Newton step
// from there leaves eps^2 + O(eps^3); the residual t - y^3 (exact but for
// two roundings), the division and the factor 3 y^2 add below 2^-50.5 of the
// correction (itself about eps y) and 2^-105 y. Total below 2^-87.7.
constexpr double kRootError = 0x1p-86;

// The double next to a positive finite y, above or below.
double NextUp(double y) { return FromBits(BitsOf(y) + 1); }
double NextDown(double y) { return FromBits(BitsOf(y) - 1); }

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
  const SignedWide midpoint =
      SignedWideFromDoubleDouble(hi, above ? half_gap : -half_gap);
  // The midpoint has at most 55 significant bits below 2: its cube has at
  // most 165 fraction bits, exact in 288.
  const Wide cube = Multiply(Multiply(midpoint.magnitude, midpoint.magnitude),
                             midpoint.magnitude);
  const int order = Compare(cube, WideFromDouble(t));
  if (above) return order < 0 ? NextUp(hi) : hi;
  return order > 0 ? NextDown(hi) : hi;
}

double Cbrt(double x) {
  if (IsNan(x)) return QuietNan(x);
  if (x == 0 || IsInf(x)) return x;

  double a = Abs(x);
  int e = 0;
  if (BiasedExponent(a) == 0) {
    a *= 0x1p54;  // exact
    e = -54;
  }
  e += BiasedExponent(a) - kExponentBias;
  // e = 3 q + i with i in {0, 1, 2}; the offset keeps the division exact on
  // nonnegative numbers.
  const int q = (e + 3 * 400) / 3 - 400;
  const int i = e - 3 * q;
  const uint64_t fraction = BitsOf(a) & kFractionMask;
  const double m = FromBits(fraction | (uint64_t{kExponentBias} << 52));
  const double t =
      FromBits(fraction | (static_cast<uint64_t>(kExponentBias + i) << 52));

  const double m2 = m * m;
  const double p0 = kCbrtFit[0] + m * kCbrtFit[1];
  const double p1 = kCbrtFit[2] + m * kCbrtFit[3];
  const double p2 = kCbrtFit[4] + m * kCbrtFit[5];
  double y = (p0 + m2 * (p1 + m2 * (p2 + m2 * kCbrtFit[6]))) * kCbrtOfPowers[i];
  y = y - (y - t / (y * y)) * kOneThird;

  // One Newton step in double-double: y + (t - y^3) / (3 y^2), y^3 exact
  // as c.hi + c.lo + y square.lo but for the last product's rounding.
  const DoubleDouble square = TwoProduct(y, y);
  const DoubleDouble c = TwoProduct(y, square.hi);
  const double residual = ((t - c.hi) - c.lo) - y * square.lo;
  const DoubleDouble root = FastTwoSum(y, residual / (3.0 * square.hi));

  const std::optional<double> decided = RoundIfDecided(root, kRootError);
  const double r = decided ? *decided : RoundCubeRootNearMidpoint(t, root);
  const double scaled = ScaleByPowerOfTwo(r, q);
  return x < 0 ? -scaled : scaled;
}

}  // namespace elementary
