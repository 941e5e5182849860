// SPDX-License-Identifier: MIT
#include "dialogue/render.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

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

// round(|value| * 10^kDigits) computed exactly, for a value in the integer
// path's range.
template <int kDigits>
std::uint64_t ScaledExactly(double value) {
  const exact::Unpacked v = exact::Unpack(value);
  // value * 10^digits = significand * 5^digits * 2^(exponent + digits)
  const exact::Uint128 product =
      exact::Multiply(v.significand, kPowersOf5[kDigits]);
  const int shift = -(v.exponent + kDigits);
  if (shift <= 0) return product.low << -shift;  // a whole number below 2^53
  // The product is below 2^67: past that shift it is below half of 2^shift.
  if (shift > 127) return 0;
  return exact::RoundAt(product, shift);
}

// The double product |value| * 10^digits, rounded once, decides the whole
// number nearest to the exact product wherever its fraction is not a half.
// Rounding to the nearest double is monotonic and, below 2^31, n + 1/2 is a
// double and the last place below 1. So a rounded product in [n, n + 1/2)
// comes from an exact one in (n - 1/2, n + 1/2), nearest to n, and one in
// (n + 1/2, n + 1) from an exact one in (n + 1/2, n + 3/2), nearest to n + 1.
// Only a fraction of exactly a half is left to the exact computation: a tie,
// or a product next to one.
constexpr double kTwoTo31 = 2147483648.0;
constexpr double kHalf = 0.5;

// round(|value| * 10^kDigits) from the double product, where that decides
// it, which it does below 2^31 for all but the fractions of a half; nothing
// otherwise.
template <int kDigits>
std::optional<std::uint32_t> ScaledByDouble(double value) {
  constexpr auto kScale = static_cast<double>(kLongPowersOf10.value[kDigits]);
  const double product = exact::Abs(value) * kScale;
  if (!(product < kTwoTo31)) return std::nullopt;
  // Non-negative and below 2^31: the conversion truncates, exactly, and the
  // fraction left is exact too.
  const auto whole =
      static_cast<std::uint32_t>(static_cast<std::int32_t>(product));
  const double fraction = product - static_cast<double>(whole);
  if (fraction < kHalf) return whole;
  if (fraction > kHalf) return whole + 1;
  return std::nullopt;
}

// How many decimal digits `value` has (one for 0). log10(2) is just above
// 1233 / 4096, so the guess from the bit length is the count or one less.
int DecimalLength(std::uint64_t value) {
  const std::uint64_t nonzero = value | 1;  // as long as value, and not 0
  const int guess = ((exact::HighestSetBit(nonzero) + 1) * 1233) >> 12;
  return guess + (nonzero >= kLongPowersOf10.value[guess] ? 1 : 0);
}

// Writes `value` as exactly `width` decimal digits, leading zeros filling,
// ending just before `end`. The value must be below 10^width.
inline void WriteDigitsBefore(char* end, std::uint32_t value, int width) {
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

// Writes `value` in as many decimal digits as it has; returns their end.
// Nearly all results have at most five digits before the point, half of
// them one: their length is found by a comparison or two.
inline char* WriteWhole(char* out, std::uint64_t value) {
  if (value < 10) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  const auto small = static_cast<std::uint32_t>(value);
  if (value < 100) {
    WriteDigitsBefore(out + 2, small, 2);
    return out + 2;
  }
  if (value < 1000) {
    WriteDigitsBefore(out + 3, small, 3);
    return out + 3;
  }
  if (value < 100000) {
    const int length = value < 10000 ? 4 : 5;
    WriteDigitsBefore(out + length, small, length);
    return out + length;
  }
  const int length = DecimalLength(value);
  WriteLongDigitsBefore(out + length, value, length);
  return out + length;
}

// Writes `scaled` / 10^kDigits in fixed-point form with kDigits digits after
// the point: the whole part in as many digits as it has, then the fraction
// in exactly kDigits.
// Scaled is std::uint32_t or std::uint64_t: the narrower one divides faster.
template <int kDigits, typename Scaled>
char* WriteFixed(char* out, Scaled scaled) {
  constexpr auto kScale = static_cast<Scaled>(kLongPowersOf10.value[kDigits]);
  const Scaled whole = scaled / kScale;
  out = WriteWhole(out, whole);
  if constexpr (kDigits > 0) {
    *out = '.';
    out += 1 + kDigits;
    WriteDigitsBefore(out, static_cast<std::uint32_t>(scaled - whole * kScale),
                      kDigits);
  }
  return out;
}

// What RenderFixed does for a value the integer path turns away: "-nan" for
// a NaN, the general path for any other value.
char* BeyondIntegers(char* out, double value, int digits) {
  if (exact::IsNan(value)) {
    return std::copy(kNotANumber.begin(), kNotANumber.end(), out);
  }
  return RenderFixedByBigIntegers(out, value, digits);
}

// RenderFixedWith for each digit count the integer path takes, by index.
using Renderer = char* (*)(char* out, double value);
template <std::size_t... kDigits>
constexpr std::array<Renderer, sizeof...(kDigits)> FixedRenderers(
    std::index_sequence<kDigits...>) {
  return {RenderFixedWith<static_cast<int>(kDigits)>...};
}
constexpr auto kFixedRenderers =
    FixedRenderers(std::make_index_sequence<kMaxIntegerDigits + 1>());

}  // namespace

bool TakesIntegerPath(double value, int digits) {
  // The comparison is false for a NaN, which is outside too.
  return IntegerPathTakesDigits(digits) &&
         exact::Abs(value) < kIntegerLimit[digits];
}

template <int kDigits>
char* RenderFixedWith(char* out, double value) {
  static_assert(IntegerPathTakesDigits(kDigits));
  if (!TakesIntegerPath(value, kDigits)) {
    return BeyondIntegers(out, value, kDigits);
  }
  if (exact::SignBit(value)) *out++ = '-';
  if (const std::optional<std::uint32_t> scaled =
          ScaledByDouble<kDigits>(value)) {
    return WriteFixed<kDigits>(out, *scaled);
  }
  return WriteFixed<kDigits>(out, ScaledExactly<kDigits>(value));
}
template char* RenderFixedWith<0>(char* out, double value);
template char* RenderFixedWith<1>(char* out, double value);
template char* RenderFixedWith<2>(char* out, double value);
template char* RenderFixedWith<3>(char* out, double value);
template char* RenderFixedWith<4>(char* out, double value);
template char* RenderFixedWith<5>(char* out, double value);
template char* RenderFixedWith<6>(char* out, double value);

char* RenderFixed(char* out, double value, int digits) {
  if (IntegerPathTakesDigits(digits)) {
    return kFixedRenderers[static_cast<std::size_t>(digits)](out, value);
  }
  return BeyondIntegers(out, value, digits);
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
