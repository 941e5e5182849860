// SPDX-License-Identifier: MIT
#include "exact/decimal_to_float.h"

#include <algorithm>

#include "exact/bits.h"
#include "exact/natural.h"

namespace exact {
namespace {

// The limbs of the numbers compared: 1280 bits. They hold at most a float
// midpoint times 5^302 times 2^405 (below 2^1132), and a shift needs one
// limb more.
using BigUnsigned = Natural<40>;

// Outside these powers of ten a value of at most kMaxDecimalDigits digits,
// the first nonzero, is beyond every float or below half the smallest one:
// at least 10^39 > 2^128, or below 10^-46 < 2^-150.
constexpr std::int64_t kInfinityFrom = 39;  // of the leading digit
constexpr std::int64_t kZeroBelow = -46;    // of the place above the digits

// The exact value of the digits times 10^exponent, split so that it can be
// compared with any m * 2^q: value = scaled * 2^exponent / 5^-exponent, held
// as `scaled` (the digits, times 5^exponent when exponent >= 0) and `divisor`
// (5^-exponent when exponent < 0, else 1).
struct Decimal {
  BigUnsigned scaled;
  BigUnsigned divisor;
  std::int64_t exponent;
  bool sticky;
};

// Whether the value rounds above the float of bits `bits` (finite), that is
// past the midpoint between it and the next float, ties to even; the sticky
// digit puts a value equal to the midpoint above it.
bool RoundsAbove(const Decimal& d, std::uint32_t bits) {
  const Unpacked below = Unpack(FloatFromBits(bits));
  const auto significand = static_cast<std::uint32_t>(below.significand);
  const int place = below.exponent;  // the exponent of the last place
  // The midpoint: (2 * significand + 1) * 2^(place - 1). The next float is
  // one last place above, whether or not it starts a new binade.
  BigUnsigned left = d.scaled;
  BigUnsigned right = d.divisor;
  MultiplyAdd(right, 2 * significand + 1, 0);
  const std::int64_t shift = d.exponent - (place - 1);
  if (shift >= 0) {
    ShiftLeft(left, static_cast<int>(shift));
  } else {
    ShiftLeft(right, static_cast<int>(-shift));
  }
  const int order = Compare(left, right);
  if (order != 0) return order > 0;
  return d.sticky || (bits & 1) != 0;
}

// A first guess within a few floats of the result, from the leading 19
// digits in double arithmetic (each step errs by at most half a double's
// last place, far below a float's).
std::uint32_t Estimate(std::string_view digits, std::int64_t exponent) {
  constexpr std::size_t kLeading = 19;  // 10^19 < 2^64
  const std::size_t leading =
      digits.size() < kLeading ? digits.size() : kLeading;
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < leading; ++i)
    head = head * 10 + (digits[i] - '0');
  std::int64_t power =
      exponent + static_cast<std::int64_t>(digits.size() - leading);
  double scale = 1.0;
  const bool negative = power < 0;
  for (power = negative ? -power : power; power > 0; --power) scale *= 10.0;
  const double value = negative ? static_cast<double>(head) / scale
                                : static_cast<double>(head) * scale;
  return FloatBitsOf(static_cast<float>(value));  // inf beyond the range
}

}  // namespace

float DecimalToFloat(std::string_view digits, bool sticky,
                     std::int64_t exponent) {
  // Far beyond either end of the range the answer no longer changes:
  // keeping the exponent within +-2^20 keeps the sums below from overflowing.
  constexpr std::int64_t kExponentLimit = std::int64_t{1} << 20;
  exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
  const auto count = static_cast<std::int64_t>(digits.size());
  std::uint32_t bits = 0;
  if (exponent + count - 1 >= kInfinityFrom) {
    bits = kFloatInfinityBits;
  } else if (exponent + count >= kZeroBelow) {
    Decimal d{NaturalOf<40>(0), NaturalOf<40>(1), exponent, sticky};
    for (const char digit : digits) {
      MultiplyAdd(d.scaled, 10, static_cast<std::uint32_t>(digit - '0'));
    }
    if (exponent >= 0) {
      MultiplyByPowerOf5(d.scaled, exponent);
    } else {
      MultiplyByPowerOf5(d.divisor, -exponent);
    }
    bits = Estimate(digits, exponent);
    while (bits < kFloatInfinityBits && RoundsAbove(d, bits)) ++bits;
    while (bits > 0 && !RoundsAbove(d, bits - 1)) --bits;
  }
  return FloatFromBits(bits);
}

}  // namespace exact
