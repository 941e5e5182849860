// SPDX-License-Identifier: MIT
#include "dialogue/render.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "exact/bits.h"
#include "exact/natural.h"
#include "exact/rounding.h"
#include "exact/uint128.h"

namespace dialogue {

namespace {

constexpr std::string_view kNotANumber = "-nan";
constexpr std::string_view kInfinity = "inf";

// The limbs of the general path: 1280 bits. It forms at most a double's
// significand times 5^32 times 2^1003 (below 2^1131), and a shift needs one
// limb more.
constexpr int kBigLimbs = 40;
using BigUnsigned = exact::Natural<kBigLimbs>;

// The integer path covers this many digits after the point at most.
constexpr int kMaxIntegerDigits = 6;

// 10^0 to 10^19: every power of ten that 64 bits hold.
struct PowersOf10 {
  std::uint64_t value[20];
};
constexpr PowersOf10 MakePowersOf10() {
  PowersOf10 powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers.value) {
    entry = power;
    power *= 10;  // wraps once, after the last entry: unsigned, defined
  }
  return powers;
}
constexpr PowersOf10 kLongPowersOf10 = MakePowersOf10();
static_assert(kLongPowersOf10.value[19] == 10000000000000000000u);

constexpr std::uint32_t kPowersOf5[kMaxIntegerDigits + 1] = {
    1, 5, 25, 125, 625, 3125, 15625};

// Below 2^53 / 10^digits the scaled value and its rounding fit 54 bits. The
// division rounds, which moves the limit by a part in 2^53 only.
constexpr double kTwoTo53 = 9007199254740992.0;
constexpr double kIntegerLimit[kMaxIntegerDigits + 1] = {
    kTwoTo53,       kTwoTo53 / 1e1, kTwoTo53 / 1e2, kTwoTo53 / 1e3,
    kTwoTo53 / 1e4, kTwoTo53 / 1e5, kTwoTo53 / 1e6};
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// round(|value| * 10^digits), for a value in the integer path's range.
std::uint64_t ScaledMagnitude(double value, int digits) {
  const exact::Unpacked v = exact::Unpack(value);
  // value * 10^digits = significand * 5^digits * 2^(exponent + digits)
  const exact::Uint128 product =
      exact::Multiply(v.significand, kPowersOf5[digits]);
  const int shift = -(v.exponent + digits);
  if (shift <= 0) return product.low << -shift;  // a whole number below 2^53
  // The product is below 2^67: past that shift it is below half of 2^shift.
  if (shift > 127) return 0;
  return exact::RoundAt(product, shift);
}

// How many decimal digits `value` has, or `least` when it has fewer.
int DecimalLength(std::uint64_t value, int least) {
  int length = least;
  while (length < 20 && value >= kLongPowersOf10.value[length]) ++length;
  return length;
}

// Writes `value` as exactly `width` decimal digits, leading zeros filling,
// ending just before `end`. The value must be below 10^width.
void WriteDigitsBefore(char* end, std::uint32_t value, int width) {
  for (; width >= 2; width -= 2) {
    end -= 2;
    const char* const pair = kDigitPairs + std::size_t{value % 100} * 2;
    end[0] = pair[0];
    end[1] = pair[1];
    value /= 100;
  }
  if (width == 1) end[-1] = static_cast<char>('0' + value);
}

// The same for a 64-bit value, in 32-bit pieces of eight digits.
void WriteLongDigitsBefore(char* end, std::uint64_t value, int width) {
  constexpr std::uint32_t kEightDigits = 100000000;
  while (width > 8) {
    WriteDigitsBefore(end, static_cast<std::uint32_t>(value % kEightDigits), 8);
    value /= kEightDigits;
    end -= 8;
    width -= 8;
  }
  WriteDigitsBefore(end, static_cast<std::uint32_t>(value), width);
}

// Writes `scaled` / 10^digits in fixed-point form with `digits` (0 to 6)
// digits after the point. Writes up to 8 bytes past its end (the buffer has
// room for that).
char* WriteFixed(char* out, std::uint64_t scaled, int digits) {
  // At least one digit before the point: "0.05".
  const int length = DecimalLength(scaled, digits + 1);
  WriteLongDigitsBefore(out + length, scaled, length);
  if (digits == 0) return out + length;
  // Moves the last `digits` digits one place on, in one 8-byte copy, and
  // puts the point before them.
  char* const point = out + length - digits;
  char tail[8];
  std::memcpy(tail, point, sizeof tail);
  std::memcpy(point + 1, tail, sizeof tail);
  *point = '.';
  return out + length + 1;
}

}  // namespace

char* RenderFixed(char* out, double value, int digits) {
  // The common case first: the integer path turns NaNs away too.
  if (char* end = RenderFixedByIntegers(out, value, digits)) return end;
  if (exact::IsNan(value)) {
    return std::copy(kNotANumber.begin(), kNotANumber.end(), out);
  }
  return RenderFixedByBigIntegers(out, value, digits);
}

char* RenderFixedByIntegers(char* out, double value, int digits) {
  if (digits < 0 || digits > kMaxIntegerDigits) return nullptr;
  const double magnitude = exact::Abs(value);
  // The comparison is false for a NaN, which is outside too.
  if (!(magnitude < kIntegerLimit[digits])) return nullptr;
  const std::uint64_t scaled = ScaledMagnitude(value, digits);
  if (exact::SignBit(value)) *out++ = '-';
  return WriteFixed(out, scaled, digits);
}

char* RenderFixedByBigIntegers(char* out, double value, int digits) {
  if (exact::SignBit(value)) *out++ = '-';
  if (exact::BiasedExponent(value) == 0x7FF) {
    return std::copy(kInfinity.begin(), kInfinity.end(), out);
  }
  const exact::Unpacked v = exact::Unpack(value);
  // value * 10^digits = significand * 5^digits * 2^(exponent + digits)
  BigUnsigned scaled = exact::NaturalOf<kBigLimbs>(v.significand);
  exact::MultiplyByPowerOf5(scaled, digits);
  const int shift = v.exponent + digits;
  if (shift >= 0) {
    exact::ShiftLeft(scaled, shift);
  } else {
    exact::ShiftRightRounded(scaled, -shift);
  }
  // The decimal digits, nine at a time from the last, then at least one
  // before the point.
  constexpr std::uint32_t kNineDigits = 1000000000;
  char text[kMaxRenderedLength + 9];
  char* const text_end = text + sizeof text;
  char* first = text_end;
  while (scaled.size != 0) {
    WriteDigitsBefore(first, exact::Divide(scaled, kNineDigits), 9);
    first -= 9;
  }
  while (first < text_end && *first == '0') ++first;
  while (text_end - first < digits + 1) *--first = '0';
  char* const point = text_end - digits;
  out = std::copy(first, point, out);
  if (digits == 0) return out;
  *out++ = '.';
  return std::copy(point, text_end, out);
}

char* RenderWhole(char* out, std::int64_t value) {
  return std::to_chars(out, out + kMaxRenderedLength, value).ptr;
}

}  // namespace dialogue
