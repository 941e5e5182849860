// SPDX-License-Identifier: MIT
// Parsers for the numbers a user types. Each kind of number has a scanner: a
// small state of fixed size that takes the input byte by byte, over as many
// pieces as the input arrives in, and knows where the longest number it has
// seen ends. Nothing is buffered but the few bytes of a possible
// continuation ("1e+", "0x") and, for a real, its leading digits.
#ifndef TAVIMOR_DIALOGUE_NUMBER_PARSE_H_
#define TAVIMOR_DIALOGUE_NUMBER_PARSE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dialogue {

enum class ParseStatus {
  kNumber,      // `value` holds the number, `length` bytes form it
  kNotANumber,  // no number starts here; `length` is 0
  kOutOfRange,  // `length` bytes form a whole number too wide for its type
};

template <typename T>
struct Parsed {
  ParseStatus status;
  T value;
  std::uint64_t length;
};

// How the digits of a whole number pick their base.
enum class WholeBase {
  kPrefixed,  // "0x"/"0X" hexadecimal, a leading "0" octal, else decimal
  kDecimal,   // decimal only; leading zeros are plain zeros
};

// The most bytes a scanner takes past the longest number it has seen, in
// case they continue it: "e+" after a real's digits, "-." before them.
inline constexpr std::size_t kMaxLookahead = 2;

// The significant digits a real keeps; any digit after them only counts as
// zero or not. Far more than the 113 that the exact midway points between
// two floats can have, so the rounding is the one of the whole number.
inline constexpr std::size_t kKeptDigits = 256;

// A whole number being read: an optional sign, then digits in the base the
// rule picks. Its magnitude stops growing once it is out of range, while
// its digits are still taken.
struct WholeScanner {
  enum class State : std::uint8_t { kStart, kSign, kZero, kZeroX, kDigits };
  WholeBase rule;
  std::uint64_t positive_limit;  // the largest magnitude of each sign
  std::uint64_t negative_limit;
  State state = State::kStart;
  bool negative = false;
  bool has_digits = false;
  bool out_of_range = false;
  std::uint8_t base = 10;
  std::uint64_t magnitude = 0;
  bool stopped = false;     // a byte that cannot continue the number came
  std::size_t pending = 0;  // bytes taken past the number, <= kMaxLookahead
  std::uint64_t taken = 0;  // bytes taken in all
};

// A decimal real being read: an optional sign, digits with at most one
// ".", and an optional exponent. It keeps the first kKeptDigits significant
// digits, whether any nonzero digit followed them, and the power of ten,
// saturated far beyond the float range.
struct RealScanner {
  // Leaves the digits unset: only the first `kept` of them are ever read.
  RealScanner() {}  // NOLINT(modernize-use-equals-default)
  enum class State : std::uint8_t {
    kStart,
    kSign,
    kPoint,  // a "." with no digit before it
    kInteger,
    kFraction,
    kExponentMark,
    kExponentSign,
    kExponent,
  };
  State state = State::kStart;
  bool negative = false;
  bool has_digits = false;
  bool exponent_negative = false;
  bool sticky = false;  // a nonzero digit after the kept ones
  std::size_t kept = 0;
  unsigned char digits[kKeptDigits];
  std::int64_t scale = 0;  // the value is 0.digits times 10^(scale + exponent)
  std::int64_t exponent = 0;  // the written exponent's magnitude, saturated
  bool stopped = false;
  std::size_t pending = 0;
  std::uint64_t taken = 0;
};

// A scanner for a whole number of the range [min, max] (min <= 0 < max).
// Inline, as are the other few steps of reading a whole number: a reader
// calls them for every number.
inline WholeScanner StartWhole(WholeBase rule, std::int64_t min,
                               std::int64_t max) {
  WholeScanner scanner{};
  scanner.rule = rule;
  scanner.positive_limit = static_cast<std::uint64_t>(max);
  // The minimum's magnitude, formed without negating it.
  scanner.negative_limit = static_cast<std::uint64_t>(-(min + 1)) + 1;
  return scanner;
}

// Takes bytes from the front of `bytes` for as long as they can continue the
// number, and returns how many it took; it looks at each of them once, and
// at the one it stops before. Once it has stopped it takes nothing more.
std::size_t Scan(WholeScanner& scanner, std::string_view bytes);
std::size_t Scan(RealScanner& scanner, std::string_view bytes);

// The number the bytes taken form when no more follow: all but the last
// `pending` of them (`length` counts those that form it).
inline Parsed<std::int64_t> Finish(const WholeScanner& scanner) {
  if (!scanner.has_digits) return {ParseStatus::kNotANumber, 0, 0};
  const std::uint64_t length = scanner.taken - scanner.pending;
  if (scanner.out_of_range) return {ParseStatus::kOutOfRange, 0, length};
  const std::uint64_t magnitude = scanner.magnitude;
  const std::int64_t value =
      scanner.negative
          ? (magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1)
          : static_cast<std::int64_t>(magnitude);
  return {ParseStatus::kNumber, value, length};
}

// The real rounded once to the nearest float (ties to even); beyond the
// float range it rounds to infinity, and below it to zero, keeping the sign.
Parsed<float> Finish(const RealScanner& scanner);

// Parses the longest prefix of `text` that forms a whole number of [min,
// max]. A value outside the range still consumes its digits and reports
// kOutOfRange.
Parsed<std::int64_t> ParseWhole(std::string_view text, WholeBase rule,
                                std::int64_t min, std::int64_t max);

// Parses the longest prefix of `text` that forms a decimal real.
Parsed<float> ParseReal(std::string_view text);

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_NUMBER_PARSE_H_
