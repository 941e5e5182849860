#include "dialogue/number_parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Counts the bytes from `from` on that satisfy `is_digit`.
std::size_t CountDigits(std::string_view text, std::size_t from,
                        bool (*is_digit)(char)) {
  std::size_t end = from;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - from;
}

std::size_t SignLength(std::string_view text) {
  return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
}

struct Digits {
  std::size_t begin;
  std::size_t count;
  int base;
};

// Finds the digits of a whole number after its sign, and their base.
Digits FindWholeDigits(std::string_view text, std::size_t begin,
                       WholeBase base) {
  if (base == WholeBase::kPrefixed && begin < text.size() &&
      text[begin] == '0') {
    const bool hex_prefix = begin + 1 < text.size() &&
                            (text[begin + 1] == 'x' || text[begin + 1] == 'X');
    if (hex_prefix) {
      const std::size_t count = CountDigits(text, begin + 2, IsHexDigit);
      if (count > 0) return {begin + 2, count, 16};
    }
    // The leading zero is itself an octal digit, so "0" alone reads zero.
    return {begin, CountDigits(text, begin, IsOctalDigit), 8};
  }
  return {begin, CountDigits(text, begin, IsDecimalDigit), 10};
}

}  // namespace

bool IsNumberByte(char c) {
  return IsHexDigit(c) || c == 'x' || c == 'X' || c == '+' || c == '-' ||
         c == '.';
}

Parsed<std::int64_t> ParseWhole(std::string_view text, WholeBase base,
                                std::int64_t min, std::int64_t max) {
  const std::size_t sign = SignLength(text);
  const bool negative = sign == 1 && text[0] == '-';
  const Digits digits = FindWholeDigits(text, sign, base);
  if (digits.count == 0) return {ParseStatus::kNotANumber, 0, 0};

  const std::size_t length = digits.begin + digits.count;
  const char* first = text.data() + digits.begin;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(first, first + digits.count, magnitude, digits.base);
  (void)end;

  // The limits' magnitudes, formed without negating the minimum.
  const std::uint64_t max_magnitude = static_cast<std::uint64_t>(max);
  const std::uint64_t min_magnitude =
      static_cast<std::uint64_t>(-(min + 1)) + 1;
  const std::uint64_t limit = negative ? min_magnitude : max_magnitude;
  if (error == std::errc::result_out_of_range || magnitude > limit) {
    return {ParseStatus::kOutOfRange, 0, length};
  }
  const std::int64_t value =
      negative
          ? (magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1)
          : static_cast<std::int64_t>(magnitude);
  return {ParseStatus::kNumber, value, length};
}

namespace {

// Length of the real-number syntax at the start of `text`, 0 when none.
std::size_t RealLength(std::string_view text) {
  std::size_t end = SignLength(text);
  const std::size_t integer_digits = CountDigits(text, end, IsDecimalDigit);
  end += integer_digits;
  std::size_t fraction_digits = 0;
  if (end < text.size() && text[end] == '.') {
    fraction_digits = CountDigits(text, end + 1, IsDecimalDigit);
    if (integer_digits + fraction_digits > 0) end += 1 + fraction_digits;
  }
  if (integer_digits + fraction_digits == 0) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    const std::size_t exponent_sign = SignLength(text.substr(end + 1));
    const std::size_t exponent_digits =
        CountDigits(text, end + 1 + exponent_sign, IsDecimalDigit);
    if (exponent_digits > 0) end += 1 + exponent_sign + exponent_digits;
  }
  return end;
}

// The power of ten of a nonzero decimal real's leading digit, saturated far
// beyond the float range; used to tell an overflow from an underflow.
std::int64_t DecimalMagnitude(std::string_view real) {
  const std::size_t sign = SignLength(real);
  const std::size_t mantissa_end =
      std::min(real.find_first_of("eE"), real.size());
  const std::size_t point = std::min(real.find('.'), mantissa_end);
  const std::size_t leading = real.find_first_of("123456789", sign);
  const std::int64_t from_point =
      leading < point ? static_cast<std::int64_t>(point - leading) - 1
                      : static_cast<std::int64_t>(point) -
                            static_cast<std::int64_t>(leading);
  std::int64_t exponent = 0;
  std::size_t i = mantissa_end + 1;
  const bool negative = i < real.size() && real[i] == '-';
  if (i < real.size()) i += SignLength(real.substr(i));
  for (; i < real.size(); ++i) {
    if (exponent < 1000000) exponent = exponent * 10 + (real[i] - '0');
  }
  return from_point + (negative ? -exponent : exponent);
}

}  // namespace

Parsed<float> ParseReal(std::string_view text) {
  const std::size_t length = RealLength(text);
  if (length == 0) return {ParseStatus::kNotANumber, 0.0f, 0};

  std::string_view real = text.substr(0, length);
  const bool negative = real[0] == '-';
  // std::from_chars takes "-" but not "+".
  if (real[0] == '+') real.remove_prefix(1);
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(real.data(), real.data() + real.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    value = DecimalMagnitude(real) >= 0 ? std::numeric_limits<float>::infinity()
                                        : 0.0f;
    if (negative) value = -value;
  }
  return {ParseStatus::kNumber, value, length};
}
