// SPDX-License-Identifier: MIT
#include "dialogue/number_parse.h"

#include <limits>
#include <optional>

#include "exact/decimal_to_float.h"
#include "exact/float_evaluation.h"

namespace dialogue {

namespace {

constexpr std::uint8_t kNoDigit = 255;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// The value of each byte as a hexadecimal digit, or kNoDigit.
struct DigitValues {
  std::uint8_t value[256];
};
constexpr DigitValues MakeDigitValues() {
  DigitValues digits{};
  for (std::uint8_t& value : digits.value) value = kNoDigit;
  for (std::uint8_t i = 0; i < 10; ++i) digits.value['0' + i] = i;
  for (std::uint8_t i = 0; i < 6; ++i) {
    digits.value['a' + i] = static_cast<std::uint8_t>(10 + i);
    digits.value['A' + i] = static_cast<std::uint8_t>(10 + i);
  }
  return digits;
}
constexpr DigitValues kDigitValues = MakeDigitValues();

// The value of a hexadecimal digit, or kNoDigit: one look in a table.
std::uint8_t DigitValue(char c) {
  return kDigitValues.value[static_cast<unsigned char>(c)];
}

// Below this a magnitude times a base (at most 16) plus a digit fits 64 bits.
constexpr std::uint64_t kUncheckedBelow = std::uint64_t{1} << 59;

// Appends one digit to the magnitude, or marks the number out of range when
// it would pass the limit of its sign; nothing can overflow.
void AddWholeDigit(WholeScanner& s, std::uint8_t digit) {
  s.has_digits = true;
  s.pending = 0;
  if (s.out_of_range) return;
  const std::uint64_t limit = s.negative ? s.negative_limit : s.positive_limit;
  // Either the magnitude is below kUncheckedBelow, or it is at most
  // limit / base, and then times base it is at most the limit, below 2^63.
  if (s.magnitude >= kUncheckedBelow && s.magnitude > limit / s.base) {
    s.out_of_range = true;
    return;
  }
  const std::uint64_t next = s.magnitude * s.base + digit;
  if (next > limit) {
    s.out_of_range = true;
    return;
  }
  s.magnitude = next;
}

// The sign that may open a number, whole or real: held back (pending) until
// a digit shows that a number follows.
template <typename Scanner>
bool TakeSign(Scanner& s, char c) {
  if (!IsSign(c)) return false;
  s.negative = c == '-';
  s.state = Scanner::State::kSign;
  s.pending = 1;
  return true;
}

// Feeds one byte; false, with the scanner stopped, when it cannot continue
// the number.
bool StepWhole(WholeScanner& s, char c) {
  using State = WholeScanner::State;
  const std::uint8_t digit = DigitValue(c);
  switch (s.state) {
    case State::kStart:
      if (TakeSign(s, c)) return true;
      [[fallthrough]];
    case State::kSign:
      if (c == '0' && s.rule == WholeBase::kPrefixed) {
        // The leading zero is itself an octal digit: "0" alone reads zero.
        s.base = 8;
        s.state = State::kZero;
        AddWholeDigit(s, 0);
        return true;
      }
      if (digit < 10) {
        s.state = State::kDigits;
        AddWholeDigit(s, digit);
        return true;
      }
      break;
    case State::kZero:
      if (c == 'x' || c == 'X') {
        s.state = State::kZeroX;
        s.pending = 1;
        return true;
      }
      [[fallthrough]];
    case State::kDigits:
      if (digit < s.base) {
        s.state = State::kDigits;
        AddWholeDigit(s, digit);
        return true;
      }
      break;
    case State::kZeroX:
      if (digit < 16) {
        s.base = 16;
        s.state = State::kDigits;
        AddWholeDigit(s, digit);
        return true;
      }
      break;
  }
  s.stopped = true;
  return false;
}

constexpr std::int64_t kScaleLimit = std::int64_t{1} << 62;
constexpr std::int64_t kExponentLimit = 1000000000000000;  // 10^15

// Takes one digit of the mantissa. Leading zeros only move the point.
void AddRealDigit(RealScanner& s, char c, bool integer_part) {
  s.has_digits = true;
  s.pending = 0;
  if (s.kept == 0 && c == '0') {
    if (!integer_part && s.scale > -kScaleLimit) --s.scale;
    return;
  }
  if (s.kept < kKeptDigits) {
    s.digits[s.kept++] = static_cast<unsigned char>(c);
  } else if (c != '0') {
    s.sticky = true;
  }
  if (integer_part && s.scale < kScaleLimit) ++s.scale;
}

void AddExponentDigit(RealScanner& s, char c) {
  s.pending = 0;
  if (s.exponent < kExponentLimit) s.exponent = s.exponent * 10 + (c - '0');
}

bool StepReal(RealScanner& s, char c) {
  using State = RealScanner::State;
  const bool digit = IsDecimalDigit(c);
  switch (s.state) {
    case State::kStart:
      if (TakeSign(s, c)) return true;
      [[fallthrough]];
    case State::kSign:
      if (digit) {
        s.state = State::kInteger;
        AddRealDigit(s, c, true);
        return true;
      }
      if (c == '.') {
        s.state = State::kPoint;
        ++s.pending;
        return true;
      }
      break;
    case State::kPoint:
      if (digit) {
        s.state = State::kFraction;
        AddRealDigit(s, c, false);
        return true;
      }
      break;
    case State::kInteger:
      if (digit) {
        AddRealDigit(s, c, true);
        return true;
      }
      if (c == '.') {
        s.state = State::kFraction;  // "5." is a number
        return true;
      }
      [[fallthrough]];
    case State::kFraction:
      if (digit) {
        AddRealDigit(s, c, false);
        return true;
      }
      if (c == 'e' || c == 'E') {
        s.state = State::kExponentMark;
        s.pending = 1;
        return true;
      }
      break;
    case State::kExponentMark:
      if (IsSign(c)) {
        s.exponent_negative = c == '-';
        s.state = State::kExponentSign;
        s.pending = 2;
        return true;
      }
      [[fallthrough]];
    case State::kExponentSign:
    case State::kExponent:
      if (digit) {
        s.state = State::kExponent;
        AddExponentDigit(s, c);
        return true;
      }
      break;
  }
  s.stopped = true;
  return false;
}

// Runs `step` over `bytes` until it stops; returns the bytes it took.
template <typename Scanner, typename Step>
std::size_t ScanWith(Scanner& scanner, std::string_view bytes, Step step) {
  if (scanner.stopped) return 0;
  std::size_t count = 0;
  while (count < bytes.size() && step(scanner, bytes[count])) ++count;
  scanner.taken += count;
  return count;
}

// Past these powers of ten a nonzero real is infinite or zero in any float.
constexpr std::int64_t kFarAbove = 100;
constexpr std::int64_t kFarBelow = -100;

// The float nearest to digits[0, kept), and a little more when sticky, times
// 10^power, by exact integer arithmetic.
static_assert(kKeptDigits <= exact::kMaxDecimalDigits);
static_assert(kKeptDigits >= exact::kMinStickyDigits);
float RoundDigits(const RealScanner& s, std::int64_t power) {
  const std::string_view digits(reinterpret_cast<const char*>(s.digits),
                                s.kept);
  return exact::DecimalToFloat(digits, s.sticky,
                               power - static_cast<std::int64_t>(s.kept));
}

// The exact path of RealValue: a significand below 2^24 and a power of ten
// up to 10^10 are both floats exactly (10^10 = 2^10 * 5^10, and 5^10 < 2^24),
// so one multiplication or division rounds their exact product or quotient
// once, to nearest, ties to even, as RoundDigits does. That needs float
// arithmetic in float registers, not x87's wider ones (float_evaluation.h).
constexpr std::uint32_t kExactSignificandLimit = std::uint32_t{1} << 24;
constexpr std::size_t kMaxExactDigits = 8;  // 10^8 > 2^24: no more can fit
constexpr std::int64_t kMaxExactPower = 10;

struct FloatPowersOf10 {
  float value[kMaxExactPower + 1];
};
constexpr FloatPowersOf10 MakeFloatPowersOf10() {
  FloatPowersOf10 powers{};
  float power = 1.0f;
  for (float& entry : powers.value) {
    entry = power;
    power *= 10.0f;  // exact up to 10^10
  }
  return powers;
}
constexpr FloatPowersOf10 kFloatPowersOf10 = MakeFloatPowersOf10();
static_assert(kFloatPowersOf10.value[kMaxExactPower] == 1e10f);

// The float nearest to digits[0, kept) times 10^power, or nothing when the
// exact path does not cover it.
std::optional<float> RoundExactly(const RealScanner& s, std::int64_t power) {
  if (s.kept > kMaxExactDigits) return std::nullopt;
  std::uint32_t significand = 0;
  for (std::size_t i = 0; i < s.kept; ++i) {
    significand = significand * 10 + (s.digits[i] - '0');
  }
  const std::int64_t exponent = power - static_cast<std::int64_t>(s.kept);
  if (significand >= kExactSignificandLimit || exponent > kMaxExactPower ||
      exponent < -kMaxExactPower) {
    return std::nullopt;
  }
  const float whole = static_cast<float>(significand);
  return exponent >= 0 ? whole * kFloatPowersOf10.value[exponent]
                       : whole / kFloatPowersOf10.value[-exponent];
}

float RealValue(const RealScanner& s) {
  if (s.kept == 0) return 0.0f;
  const std::int64_t power =
      s.scale + (s.exponent_negative ? -s.exponent : s.exponent);
  if (power > kFarAbove) return std::numeric_limits<float>::infinity();
  if (power < kFarBelow) return 0.0f;
  if (const std::optional<float> exact = RoundExactly(s, power)) return *exact;
  return RoundDigits(s, power);
}

}  // namespace

std::size_t Scan(WholeScanner& scanner, std::string_view bytes) {
  return ScanWith(scanner, bytes, StepWhole);
}

std::size_t Scan(RealScanner& scanner, std::string_view bytes) {
  return ScanWith(scanner, bytes, StepReal);
}

Parsed<float> Finish(const RealScanner& scanner) {
  if (!scanner.has_digits) return {ParseStatus::kNotANumber, 0.0f, 0};
  const float magnitude = RealValue(scanner);
  return {ParseStatus::kNumber, scanner.negative ? -magnitude : magnitude,
          scanner.taken - scanner.pending};
}

Parsed<std::int64_t> ParseWhole(std::string_view text, WholeBase rule,
                                std::int64_t min, std::int64_t max) {
  WholeScanner scanner = StartWhole(rule, min, max);
  Scan(scanner, text);
  return Finish(scanner);
}

Parsed<float> ParseReal(std::string_view text) {
  RealScanner scanner;
  Scan(scanner, text);
  return Finish(scanner);
}

}  // namespace dialogue
