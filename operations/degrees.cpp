// SPDX-License-Identifier: MIT
#include "operations/degrees.h"

#include <cstdint>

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

}  // namespace

double DegreesToRadians(float degrees) {
  // A NaN stays the NaN it was, by its bits, as not every machine's
  // conversion keeps them; zeros and infinities keep their sign.
  if (exact::IsFloatNan(degrees)) return exact::WidenNan(degrees);
  if (degrees == 0 || exact::IsFloatInfOrNan(degrees)) {
    return static_cast<double>(degrees);
  }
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
