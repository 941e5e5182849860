// SPDX-License-Identifier: MIT
#include "operations/degrees.h"

#include <cstdint>
#include <cstring>

#include "elementary/bits.h"

namespace {

// The 64-bit significand nearest pi: pi is about kPiSignificand * 2^-62.
constexpr std::uint64_t kPiSignificand = 0xC90FDAA22168C235;
constexpr int kPiExponent = -62;
// 180 is 45 * 2^2: the odd factor is divided out, the power of two scaled.
constexpr std::uint32_t kOddFactorOf180 = 45;
constexpr int kTwosIn180 = 2;
constexpr int kExtendedBits = 64;
constexpr int kDoubleBits = 53;

// An unsigned number of 128 bits: high * 2^64 + low.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// A positive number: significand * 2^exponent.
struct Scaled {
  std::uint64_t significand;
  int exponent;
};

struct Quotient {
  Wide value;
  bool inexact;  // the division left a remainder
};

int BitLength(std::uint64_t value) {
  int length = 0;
  for (int step = 32; step > 0; step /= 2) {
    if (value >> step != 0) {
      value >>= step;
      length += step;
    }
  }
  return length + (value != 0 ? 1 : 0);
}

int BitLength(Wide value) {
  return value.high != 0 ? 64 + BitLength(value.high) : BitLength(value.low);
}

Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t low_low = (a & kLow32) * (b & kLow32);
  const std::uint64_t low_high = (a & kLow32) * (b >> 32);
  const std::uint64_t high_low = (a >> 32) * (b & kLow32);
  const std::uint64_t high_high = (a >> 32) * (b >> 32);
  const std::uint64_t middle =
      (low_low >> 32) + (low_high & kLow32) + (high_low & kLow32);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (low_low & kLow32) | (middle << 32)};
}

// Long division by a 32-bit divisor, one 32-bit digit at a time.
Quotient DivideWide(Wide dividend, std::uint32_t divisor) {
  const std::uint64_t digits[] = {
      dividend.high >> 32, dividend.high & 0xFFFFFFFF, dividend.low >> 32,
      dividend.low & 0xFFFFFFFF};
  std::uint64_t quotient_digits[4];
  std::uint64_t remainder = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t current = (remainder << 32) | digits[i];
    quotient_digits[i] = current / divisor;
    remainder = current % divisor;
  }
  return {{(quotient_digits[0] << 32) | quotient_digits[1],
           (quotient_digits[2] << 32) | quotient_digits[3]},
          remainder != 0};
}

// Shifts right by `count`, from 1 to 127.
Wide ShiftRight(Wide value, int count) {
  if (count >= 64) return {0, value.high >> (count - 64)};
  return {value.high >> count,
          (value.low >> count) | (value.high << (64 - count))};
}

bool BitAt(Wide value, int position) {
  return position >= 64 ? (value.high >> (position - 64)) & 1
                        : (value.low >> position) & 1;
}

// True when any of the `count` lowest bits is set.
bool AnyLowBit(Wide value, int count) {
  if (count == 0) return false;
  if (count < 64) return (value.low & ((std::uint64_t{1} << count) - 1)) != 0;
  if (value.low != 0) return true;
  return count > 64 &&
         (value.high & ((std::uint64_t{1} << (count - 64)) - 1)) != 0;
}

// Rounds the nonzero value * 2^exponent to `bits` (at most 64) significant
// bits, to nearest, ties to even. `inexact` says the true value lies a little
// above it (a remainder left by a division); it is only set for values with
// more than `bits` bits, so that the rounding sees it.
Scaled RoundToBits(Wide value, bool inexact, int exponent, int bits) {
  const int length = BitLength(value);
  if (length <= bits) {
    return {value.low << (bits - length), exponent - (bits - length)};
  }
  const int dropped = length - bits;
  std::uint64_t kept = ShiftRight(value, dropped).low;
  const bool half = BitAt(value, dropped - 1);
  const bool above_half = inexact || AnyLowBit(value, dropped - 1);
  exponent += dropped;
  if (half && (above_half || (kept & 1) != 0)) {
    ++kept;
    // Rounding up past the top gives 2^bits (0 when bits is 64, as the
    // unsigned sum wraps), which is 2^(bits-1) one binary place up.
    const std::uint64_t top = std::uint64_t{1} << (bits - 1);
    if (kept == top << 1) {
      kept = top;
      ++exponent;
    }
  }
  return {kept, exponent};
}

// The conversion of a finite, nonzero angle's magnitude m * 2^exponent.
double ConvertMagnitude(std::uint64_t magnitude, int exponent) {
  const Scaled product =
      RoundToBits(MultiplyWide(magnitude, kPiSignificand), false,
                  exponent + kPiExponent, kExtendedBits);
  // The product's significand, moved up 64 places, keeps every bit of the
  // quotient that the rounding to 64 bits needs; the remainder tells the rest.
  const Quotient divided =
      DivideWide({product.significand, 0}, kOddFactorOf180);
  const Scaled quotient =
      RoundToBits(divided.value, divided.inexact,
                  product.exponent - 64 - kTwosIn180, kExtendedBits);
  const Scaled rounded = RoundToBits({0, quotient.significand}, false,
                                     quotient.exponent, kDoubleBits);
  // Exact: the value is well inside the normal range of double.
  return elementary::ScaleByPowerOfTwo(static_cast<double>(rounded.significand),
                                       rounded.exponent);
}

}  // namespace

double DegreesToRadians(float degrees) {
  std::uint32_t bits;
  std::memcpy(&bits, &degrees, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t biased_exponent = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  // Zeros and infinities keep their sign; a NaN stays the NaN it was.
  if (biased_exponent == 0xFF || (biased_exponent == 0 && fraction == 0)) {
    return static_cast<double>(degrees);
  }
  const double magnitude =
      biased_exponent == 0
          ? ConvertMagnitude(fraction, -149)  // subnormal
          : ConvertMagnitude(fraction | 0x800000,
                             static_cast<int>(biased_exponent) - 150);
  return negative ? -magnitude : magnitude;
}

// 90 (2k + 1) is 45 (2k + 1) * 2: a finite float is an odd multiple of 90
// exactly when, written as an odd significand times a power of two, the power
// is 2^1 and the significand a multiple of 45.
bool IsOddMultipleOfRightAngle(float degrees) {
  std::uint32_t bits;
  std::memcpy(&bits, &degrees, sizeof bits);
  const std::uint32_t biased_exponent = (bits >> 23) & 0xFF;
  std::uint32_t significand = bits & 0x7FFFFF;
  if (biased_exponent == 0xFF || (biased_exponent == 0 && significand == 0)) {
    return false;  // infinities, NaNs and zeros
  }
  int exponent = -149;  // of the significand's last bit, as for subnormals
  if (biased_exponent != 0) {
    significand |= 0x800000;
    exponent = static_cast<int>(biased_exponent) - 150;
  }
  while ((significand & 1) == 0) {
    significand >>= 1;
    ++exponent;
  }
  return exponent == 1 && significand % 45 == 0;
}
