// SPDX-License-Identifier: MIT
// Parsers for the numbers a user types. Each kind of number has a scanner: a
// small state of fixed size that takes the input over as many pieces as it
// arrives in, a run of digits at a time, and knows where the longest number
// it has seen ends. Nothing is buffered but the few bytes of a possible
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

// What every scanner tells its reader: whether a byte that cannot continue
// the number came, the bytes taken in all, and how many of them form the
// longest number seen (0 while none has). The bytes taken past that number,
// at most kMaxLookahead, are its possible continuation.
struct ScanProgress {
  bool stopped = false;
  std::uint64_t taken = 0;
  std::uint64_t length = 0;
};

// The bytes taken past the longest number seen, held back in case more
// bytes continue it.
inline std::uint64_t Pending(const ScanProgress& scanner) {
  return scanner.taken - scanner.length;
}

// A whole number being read: an optional sign, then digits in the base the
// rule picks. Once it is out of range its magnitude only says so, while its
// digits are still taken.
struct WholeScanner : ScanProgress {
  enum class State : std::uint8_t { kStart, kSign, kZero, kZeroX, kDigits };
  WholeBase rule = WholeBase::kDecimal;
  std::uint64_t positive_limit = 0;  // the largest magnitude of each sign
  std::uint64_t negative_limit = 0;
  State state = State::kStart;
  bool negative = false;
  std::uint8_t base = 10;
  // The digits' value; past the limit of its sign it may be anything above
  // that limit, and once near 2^64 it stays at kTooWide.
  std::uint64_t magnitude = 0;
};

// The magnitude of a whole number that is out of range for good.
inline constexpr std::uint64_t kTooWide = ~std::uint64_t{0};

// The significant digits of a real that its significand holds exactly:
// 10^19 - 1 < 2^64.
inline constexpr std::size_t kSignificandDigits = 19;

// The state of a decimal real being read, all but its kept digits: an
// optional sign, digits with at most one ".", and an optional exponent. It
// counts the first kKeptDigits significant digits, whether any nonzero digit
// followed them, and the power of ten, saturated far beyond the float range.
struct RealState : ScanProgress {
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
  bool exponent_negative = false;
  bool sticky = false;  // a nonzero digit after the kept ones
  std::size_t kept = 0;
  // The first min(kept, kSignificandDigits) significant digits as a number.
  std::uint64_t significand = 0;
  std::int64_t scale = 0;  // the value is 0.digits times 10^(scale + exponent)
  std::int64_t exponent = 0;  // the written exponent's magnitude, saturated
};

// A decimal real being read: its state, and its kept digits in text once
// there are more than the significand holds.
struct RealScanner : RealState {
  // Leaves the digits unset: a short number never writes them, and only the
  // first `kept` of them are ever read.
  RealScanner() {}  // NOLINT(modernize-use-equals-default)
  unsigned char digits[kKeptDigits];
};

// A scanner for a whole number of the range [min, max] (min <= 0 < max).
// Inline, as are the other few steps of reading a whole number: a reader
// calls them for every number.
inline WholeScanner StartWhole(WholeBase rule, std::int64_t min,
                               std::int64_t max) {
  WholeScanner scanner;
  scanner.rule = rule;
  scanner.positive_limit = static_cast<std::uint64_t>(max);
  // The minimum's magnitude, formed without negating it.
  scanner.negative_limit = static_cast<std::uint64_t>(-(min + 1)) + 1;
  return scanner;
}

// Takes bytes from the front of `bytes` for as long as they can continue the
// number, and returns how many it took; it looks at each of them once, and
// at the one it stops before. Once it has stopped it takes nothing more.
// The same grammar serves a number given whole and one given in pieces:
// each call picks up where the last one left off.
std::size_t Scan(WholeScanner& scanner, std::string_view bytes);
std::size_t Scan(RealScanner& scanner, std::string_view bytes);

// The number the bytes taken form when no more follow: all but the
// Pending() ones (`length` counts those that form it).
inline Parsed<std::int64_t> Finish(const WholeScanner& scanner) {
  if (scanner.length == 0) return {ParseStatus::kNotANumber, 0, 0};
  const std::uint64_t magnitude = scanner.magnitude;
  const std::uint64_t limit =
      scanner.negative ? scanner.negative_limit : scanner.positive_limit;
  if (magnitude > limit) {
    return {ParseStatus::kOutOfRange, 0, scanner.length};
  }
  const std::int64_t value =
      scanner.negative
          ? (magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1)
          : static_cast<std::int64_t>(magnitude);
  return {ParseStatus::kNumber, value, scanner.length};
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
