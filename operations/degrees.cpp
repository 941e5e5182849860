// SPDX-License-Identifier: MIT
#include "operations/degrees.h"

#include <cstdint>

#include "elementary/double_double.h"
#include "exact/bits.h"
#include "exact/natural.h"
#include "exact/rounding.h"
#include "exact/uint128.h"

namespace operations {

namespace {

// The 64-bit significand nearest pi: pi is about kPiSignificand * 2^-62.
constexpr std::uint64_t kPiSignificand = 0xC90FDAA22168C235;
constexpr int kPiExponent = -62;
// 180 is 45 * 2^2: the odd factor is divided out, the power of two scaled.
constexpr std::uint32_t kOddFactorOf180 = 45;
constexpr int kTwosIn180 = 2;
constexpr int kExtendedBits = 64;

// The conversion of a finite, nonzero angle's magnitude m * 2^exponent.
double ConvertMagnitude(std::uint64_t magnitude, int exponent) {
  // No place limit: the values are far inside the range.
  constexpr int kAnyPlace = -100000;
  const exact::Rounded product = exact::RoundToBits(
      exact::Multiply(magnitude, kPiSignificand), exponent + kPiExponent,
      kExtendedBits, false, kAnyPlace);
  // The product's significand, moved up 64 places, keeps every bit of the
  // quotient that the rounding to 64 bits needs; the remainder tells the rest.
  std::uint32_t moved_up[4] = {
      0, 0, static_cast<std::uint32_t>(product.significand),
      static_cast<std::uint32_t>(product.significand >> 32)};
  const bool inexact = exact::DivideLimbs(moved_up, 4, kOddFactorOf180) != 0;
  const exact::Uint128 divided = {
      std::uint64_t{moved_up[3]} << 32 | moved_up[2],
      std::uint64_t{moved_up[1]} << 32 | moved_up[0]};
  const exact::Rounded quotient =
      exact::RoundToBits(divided, product.exponent - 64 - kTwosIn180,
                         kExtendedBits, inexact, kAnyPlace);
  return exact::RoundToDouble(exact::Uint128{0, quotient.significand},
                              quotient.exponent, false);
}

// The same pi for the fast path, cut into doubles of 29, 29 and 6 bits: each
// times a float's significand (at most 24 bits) is an exact double.
constexpr double kPiHigh = static_cast<double>(kPiSignificand >> 35) * 0x1p-27;
constexpr double kPiMiddle =
    static_cast<double>(kPiSignificand >> 6 & 0x1FFFFFFF) * 0x1p-56;
constexpr double kPiLow = static_cast<double>(kPiSignificand & 0x3F) * 0x1p-62;
constexpr double k180 = 180;
// The double nearest 1/180 (within 2^-53.5 of it, relatively).
constexpr double kInverseOf180 = 1 / k180;
// 1.5 * 2^52 times 2^-63, the last place of a 64-bit significand in the
// binade [1, 2).
constexpr double kExtendedShifter = 0x1.8p-11;

// True when the normal double x is a power of two (no fraction bits).
bool IsPowerOfTwo(double x) {
  return (exact::BitsOf(x) & exact::kFractionMask) == 0;
}

// `low` rounded to a multiple of 2^(e - 63), ties to the even multiple, where
// 2^e <= |high| < 2^(e + 1): the last place of a 64-bit significand in high's
// binade. So where high + low lies in that binade, high + the result is
// high + low rounded to 64 bits (high, of 53 bits, is an even multiple of the
// step). Needs |low| < 2^(e - 12): the shifter 1.5 * 2^(e - 11) plus low
// then lies in a binade whose last place is the step, the addition rounds to
// it, and the shifter is itself an even multiple of the step.
double RoundToExtendedStep(double high, double low) {
  const double shifter =
      exact::FromBits(exact::BitsOf(high) & exact::kInfinityBits) *
      kExtendedShifter;
  return (low + shifter) - shifter;
}

}  // namespace

double DegreesToRadians(float degrees) {
  // A NaN stays the NaN it was, by its bits, as not every machine's
  // conversion keeps them; zeros and infinities keep their sign.
  if (exact::IsFloatNan(degrees)) return exact::WidenNan(degrees);
  if (degrees == 0 || exact::IsFloatInfOrNan(degrees)) {
    return static_cast<double>(degrees);
  }
  double radians;
  if (DegreesToRadiansFast(degrees, radians)) return radians;
  return DegreesToRadiansExact(degrees);
}

// Every step is odd in the angle (rounding to nearest, ties to even, is), so
// the signed angle goes through as it is; the sizes below are magnitudes. The
// angle is m * 2^e with m below 2^24; u = 2^(e - 62) is the last place of
// the exact product, which lies between 2^86 u and 2^88 u (m made 24 bits
// long). Every value below is a normal double, far from either end.
bool DegreesToRadiansFast(float degrees, double& radians) {
  const double angle = degrees;
  // The product angle * pi, exactly high + low. The first two parts' sum is
  // high + rest; the rest is a multiple of u, at most half a last place of
  // high (2^34 u), and the 6-bit part's product is below 2^30 u: their sum,
  // low, is exact and below 9/16 of a last place of high.
  const elementary::DoubleDouble top =
      elementary::FastTwoSum(angle * kPiHigh, angle * kPiMiddle);
  const double low = top.lo + angle * kPiLow;
  // So the product lies in high's binade, unless high is a power of two (and
  // low negative): such angles, none among the floats, take the exact path.
  if (IsPowerOfTwo(top.hi)) return false;
  // The product rounded to 64 bits is top.hi + product_low, exactly.
  const double product_low = RoundToExtendedStep(top.hi, low);
  // Its quotient by 180: a double near it, guess, and the remainder, which is
  // exact. guess * 180 is the exact sum of guess's two halves (26 bits each)
  // times 180 (6 significant bits), within 2^-52 of top.hi; every term is a
  // multiple of 2^-63 of the product's binade, and each partial sum below
  // 2^-25 of that binade.
  const double guess = top.hi * kInverseOf180;
  const elementary::DoubleDouble halves = elementary::Split(guess);
  const double remainder =
      ((top.hi - halves.hi * k180) - halves.lo * k180) + product_low;
  // The remainder is below 2^-50 of the product's binade, so its quotient,
  // rounded once, is within 2^-100 of the quotient: quotient.hi +
  // quotient.lo, renormalised. The exact quotient then lies in quotient.hi's
  // binade unless that is a power of two: the exact path again (no float).
  const elementary::DoubleDouble quotient =
      elementary::FastTwoSum(guess, remainder * kInverseOf180);
  if (IsPowerOfTwo(quotient.hi)) return false;
  // The exact quotient is a 64-bit significand divided by 45, times a power
  // of two: its fraction of a last place of 64 bits is some i / 45, so it
  // lies at least 1/90 of that place (2^-71 of the quotient) from every
  // halfway point. Rounding quotient.lo to that place therefore rounds the
  // exact quotient, and meets no tie.
  const double quotient_low = RoundToExtendedStep(quotient.hi, quotient.lo);
  // The quotient rounded to 64 bits is quotient.hi + quotient_low exactly, and
  // one addition rounds it once more, to double.
  radians = quotient.hi + quotient_low;
  return true;
}

double DegreesToRadiansExact(float degrees) {
  const exact::Unpacked angle = exact::Unpack(degrees);
  const double magnitude = ConvertMagnitude(angle.significand, angle.exponent);
  return angle.negative ? -magnitude : magnitude;
}

// 90 (2k + 1) is 45 (2k + 1) * 2: a finite float is an odd multiple of 90
// exactly when, written as an odd significand times a power of two, the power
// is 2^1 and the significand a multiple of 45.
bool IsOddMultipleOfRightAngle(float degrees) {
  if (degrees == 0 || exact::IsFloatInfOrNan(degrees)) return false;
  const exact::Unpacked angle = exact::Unpack(degrees);
  std::uint64_t significand = angle.significand;
  int exponent = angle.exponent;
  while ((significand & 1) == 0) {
    significand >>= 1;
    ++exponent;
  }
  return exponent == 1 && significand % 45 == 0;
}

}  // namespace operations
