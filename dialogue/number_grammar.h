// SPDX-License-Identifier: MIT
// The grammar of the numbers a user types, written once: the scanners' step
// over a stretch of bytes, and the value of what they took. Inline, so that
// a reader running it on a number that lies whole in its buffer keeps the
// scanner's state in registers; Scan runs the same steps on a scanner that
// a read boundary splits. Runs of digits are taken in tight loops, and a
// scanner's counts are brought up to date once per stretch, not per byte.
#ifndef TAVIMOR_DIALOGUE_NUMBER_GRAMMAR_H_
#define TAVIMOR_DIALOGUE_NUMBER_GRAMMAR_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "dialogue/number_parse.h"
#include "exact/float_evaluation.h"

namespace dialogue {

namespace grammar {

// A byte's value as a decimal digit: 10 or more for any other byte.
inline unsigned DecimalValue(char c) {
  return static_cast<unsigned char>(static_cast<unsigned char>(c) - '0');
}
inline bool IsDecimalDigit(char c) { return DecimalValue(c) < 10; }
inline bool IsSign(char c) { return c == '+' || c == '-'; }
inline bool IsExponentMark(char c) { return c == 'e' || c == 'E'; }

// How the grammar finds the end of a stretch of bytes: by comparing each
// position with it, or at a byte kept after the stretch that no step takes,
// so that a step stops there as before any other such byte, and only the
// caller then compares where the number stopped with the end.
enum class Bound { kCompared, kMarked };

// Whether `p` is before the end of the stretch, as far as a step must know.
template <Bound kBound>
bool Before(const char* p, const char* end) {
  return kBound == Bound::kMarked || p < end;
}

inline constexpr std::uint8_t kNoDigit = 255;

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
inline constexpr DigitValues kDigitValues = MakeDigitValues();

// The value of a hexadecimal digit, or kNoDigit: one look in a table.
inline std::uint8_t DigitValue(char c) {
  return kDigitValues.value[static_cast<unsigned char>(c)];
}

// The number seen so far ends at `p`, in a stretch that starts at `begin`:
// it is the longest one yet.
inline void MarkNumberEnd(ScanProgress& s, const char* begin, const char* p) {
  s.length = s.taken + static_cast<std::uint64_t>(p - begin);
}

// The sign that may open a number, whole or real: held back (pending) until
// a digit shows that a number follows.
template <typename Scanner>
bool TakeSign(Scanner& s, char c) {
  if (!IsSign(c)) return false;
  s.negative = c == '-';
  s.state = Scanner::State::kSign;
  return true;
}

// Below this a magnitude times a base (at most 16) plus a digit fits 64 bits.
inline constexpr std::uint64_t kUncheckedBelow = std::uint64_t{1} << 59;

// The magnitude with one more digit, or kTooWide when that would pass
// `limit` (at least 15, below 2^64 - 1); nothing can overflow.
inline std::uint64_t CheckedNext(std::uint64_t magnitude, unsigned base,
                                 unsigned digit, std::uint64_t limit) {
  if (magnitude > (limit - digit) / base) return kTooWide;
  return magnitude * base + digit;
}

// Takes the run of digits of the scanner's base at `p`; returns where it
// ends. Below kUncheckedBelow a digit costs a multiplication and an
// addition; Finish compares the magnitude with its limit once.
template <Bound kBound>
inline const char* TakeWholeDigits(WholeScanner& s, const char* p,
                                   const char* const end) {
  const std::uint64_t limit = s.negative ? s.negative_limit : s.positive_limit;
  const unsigned base = s.base;
  std::uint64_t magnitude = s.magnitude;
  for (; Before<kBound>(p, end); ++p) {
    // A decimal digit needs no table: a compiled base of ten drops it.
    const unsigned digit = base == 10 ? DecimalValue(*p) : DigitValue(*p);
    if (digit >= base) break;
    magnitude = magnitude < kUncheckedBelow
                    ? magnitude * base + digit
                    : CheckedNext(magnitude, base, digit, limit);
  }
  s.magnitude = magnitude;
  return p;
}

// Runs the whole-number grammar over [begin, end) from the scanner's state;
// returns where it ends: at `end`, or before the first byte that cannot
// continue the number, with the scanner stopped. Leaves `taken` as it was.
// One straight sequence (sign, leading zero, "x", digits) that a scanner
// enters at the step its state names: a scanner just started enters at the
// top, and the compiler drops the choice.
template <Bound kBound = Bound::kCompared>
[[gnu::always_inline]] inline const char* RunWhole(WholeScanner& s,
                                                   const char* const begin,
                                                   const char* const end) {
  using State = WholeScanner::State;
  const char* p = begin;
  if (!Before<kBound>(p, end)) goto out;
  switch (s.state) {
    case State::kStart:
      break;
    case State::kSign:
      goto sign;
    case State::kZero:
      goto zero;
    case State::kZeroX:
      goto zero_x;
    case State::kDigits:
      goto digits;
  }
  if (TakeSign(s, *p) && !Before<kBound>(++p, end)) goto out;
sign:
  if (*p == '0' && s.rule == WholeBase::kPrefixed) {
    // The leading zero is itself an octal digit: "0" alone reads zero.
    s.base = 8;
    s.state = State::kZero;
    if (!Before<kBound>(++p, end)) goto out;
    goto zero;
  }
  if (!IsDecimalDigit(*p)) goto out;
  s.state = State::kDigits;
  goto digits;
zero:
  if (*p != 'x' && *p != 'X') {
    s.state = State::kDigits;
    goto digits;
  }
  MarkNumberEnd(s, begin, p);  // "0x" with no digit reads the zero
  s.state = State::kZeroX;
  if (!Before<kBound>(++p, end)) goto out;
zero_x:
  if (DigitValue(*p) >= 16) goto out;
  s.base = 16;
  s.state = State::kDigits;
digits:
  p = TakeWholeDigits<kBound>(s, p, end);
out:
  s.stopped = p < end;
  if (s.state == State::kZero || s.state == State::kDigits) {
    MarkNumberEnd(s, begin, p);
  }
  return p;
}

inline constexpr std::int64_t kScaleLimit = std::int64_t{1} << 62;
inline constexpr std::int64_t kExponentLimit = 1000000000000000;  // 10^15

static_assert(kSignificandDigits < kKeptDigits);

// What TakeLongDigits leaves: where the run ends, the count of kept digits
// and whether a nonzero digit came after them.
struct LongDigits {
  const char* end;
  std::size_t kept;
  bool sticky;
};

// Takes a run of mantissa digits that reaches past the first
// kSignificandDigits significant ones: their text goes to `digits` first,
// then each digit up to kKeptDigits, and after those only whether any is
// nonzero. Seldom called, so out of line.
LongDigits TakeLongDigits(const char* p, const char* end, std::size_t kept,
                          bool sticky, std::uint64_t significand,
                          unsigned char* digits);

// Takes the run of mantissa digits at `p`, before the point or after it;
// returns where it ends. Leading zeros only move the point; the first
// kSignificandDigits significant digits build the significand. With no
// `digits` to keep more in, it returns before the next digit instead.
template <Bound kBound>
inline const char* TakeMantissaDigits(RealState& s, unsigned char* digits,
                                      const char* p, const char* const end,
                                      bool integer_part) {
  if (s.kept == 0) {
    const char* const zeros = p;
    while (Before<kBound>(p, end) && *p == '0') ++p;
    if (!integer_part) s.scale = std::max(s.scale - (p - zeros), -kScaleLimit);
  }
  const char* const significant = p;
  std::uint64_t significand = s.significand;
  std::size_t kept = s.kept;
  for (; Before<kBound>(p, end) && kept < kSignificandDigits &&
         IsDecimalDigit(*p);
       ++p) {
    significand = significand * 10 + DecimalValue(*p);
    ++kept;
  }
  s.significand = significand;
  s.kept = kept;
  if (Before<kBound>(p, end) && IsDecimalDigit(*p) && digits != nullptr) {
    const LongDigits taken =
        TakeLongDigits(p, end, s.kept, s.sticky, s.significand, digits);
    p = taken.end;
    s.kept = taken.kept;
    s.sticky = taken.sticky;
  }
  if (integer_part)
    s.scale = std::min(s.scale + (p - significant), kScaleLimit);
  return p;
}

// Takes the run of exponent digits at `p`; returns where it ends.
template <Bound kBound>
inline const char* TakeExponentDigits(RealState& s, const char* p,
                                      const char* const end) {
  std::int64_t exponent = s.exponent;
  for (; Before<kBound>(p, end) && IsDecimalDigit(*p); ++p) {
    if (exponent < kExponentLimit) exponent = exponent * 10 + DecimalValue(*p);
  }
  s.exponent = exponent;
  return p;
}

// After a mantissa's digits: an "e" or "E" that may open an exponent.
inline bool TakeExponentMark(RealState& s, const char* begin, const char*& p) {
  if (!IsExponentMark(*p)) return false;
  MarkNumberEnd(s, begin, p);
  s.state = RealState::State::kExponentMark;
  ++p;
  return true;
}

// Runs the real grammar over [begin, end) from the scanner's state, as
// RunWhole does; the kept digits past the significand's go to `digits`.
// Without `digits` (nullptr) it also ends, not stopped, before a digit past
// the significand's: a scanner with room for them goes on from there. One
// straight sequence (sign, integer digits, point, fraction digits, exponent
// mark, its sign, its digits) entered at the step the state names.
template <Bound kBound = Bound::kCompared>
[[gnu::always_inline]] inline const char* RunReal(RealState& s,
                                                  unsigned char* digits,
                                                  const char* const begin,
                                                  const char* const end) {
  using State = RealState::State;
  const char* p = begin;
  if (!Before<kBound>(p, end)) goto out;
  switch (s.state) {
    case State::kStart:
      break;
    case State::kSign:
      goto sign;
    case State::kPoint:
      goto point;
    case State::kInteger:
      goto integer;
    case State::kFraction:
      goto fraction;
    case State::kExponentMark:
      goto exponent_mark;
    case State::kExponentSign:
      goto exponent_sign;
    case State::kExponent:
      goto exponent;
  }
  if (TakeSign(s, *p) && !Before<kBound>(++p, end)) goto out;
sign:
  if (IsDecimalDigit(*p)) {
    s.state = State::kInteger;
    goto integer;
  }
  if (*p != '.') goto out;
  s.state = State::kPoint;
  if (!Before<kBound>(++p, end)) goto out;
point:
  if (!IsDecimalDigit(*p)) goto out;
  s.state = State::kFraction;
  goto fraction;
integer:
  p = TakeMantissaDigits<kBound>(s, digits, p, end, true);
  if (!Before<kBound>(p, end) || IsDecimalDigit(*p)) goto out;
  if (*p == '.') {
    s.state = State::kFraction;  // "5." is a number
    if (!Before<kBound>(++p, end)) goto out;
    goto fraction;
  }
  if (TakeExponentMark(s, begin, p)) goto exponent_mark_taken;
  goto out;
fraction:
  p = TakeMantissaDigits<kBound>(s, digits, p, end, false);
  if (!Before<kBound>(p, end) || IsDecimalDigit(*p)) goto out;
  if (!TakeExponentMark(s, begin, p)) goto out;
exponent_mark_taken:
  if (!Before<kBound>(p, end)) goto out;
exponent_mark:
  if (IsSign(*p)) {
    s.exponent_negative = *p == '-';
    s.state = State::kExponentSign;
    if (!Before<kBound>(++p, end)) goto out;
  }
exponent_sign:
  if (!IsDecimalDigit(*p)) goto out;
  s.state = State::kExponent;
exponent:
  p = TakeExponentDigits<kBound>(s, p, end);
out:
  // No digit stops a real: one where the run ends is one the mantissa had
  // no room for, and the scanner has not stopped.
  s.stopped = p < end && !IsDecimalDigit(*p);
  if (s.state == State::kInteger || s.state == State::kFraction ||
      s.state == State::kExponent) {
    MarkNumberEnd(s, begin, p);
  }
  return p;
}

// The float nearest to the `kept` significant digits, and a little more when
// sticky, times 10^power, by exact integer arithmetic: from the significand
// up to kSignificandDigits of them, from `digits` past that. Far beyond the
// float range it decides infinity or zero by the power alone
// (exact::DecimalToFloat).
float RoundDigits(std::uint64_t significand, std::size_t kept, bool sticky,
                  const unsigned char* digits, std::int64_t power);

// The exact path of RealValue: a significand below 2^24 and a power of ten
// up to 10^10 are both floats exactly (10^10 = 2^10 * 5^10, and 5^10 < 2^24),
// so one multiplication or division rounds their exact product or quotient
// once, to nearest, ties to even, as RoundDigits does. That needs float
// arithmetic in float registers, not x87's wider ones (float_evaluation.h).
inline constexpr std::uint64_t kExactSignificandLimit = std::uint64_t{1} << 24;
inline constexpr std::int64_t kMaxExactPower = 10;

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
inline constexpr FloatPowersOf10 kFloatPowersOf10 = MakeFloatPowersOf10();
static_assert(kFloatPowersOf10.value[kMaxExactPower] == 1e10f);

// The magnitude of the real a scanner took: the float nearest to it. The
// exact path first, as it serves nearly every real: its powers of ten are
// far inside the float range, and a zero significand (no digit kept) gives
// zero there too.
inline float RealValue(const RealState& s, const unsigned char* digits) {
  const std::int64_t power =
      s.scale + (s.exponent_negative ? -s.exponent : s.exponent);
  // A significand below 2^24 holds all the digits: at most 8 of them.
  const std::int64_t exponent = power - static_cast<std::int64_t>(s.kept);
  if (s.significand < kExactSignificandLimit && exponent <= kMaxExactPower &&
      exponent >= -kMaxExactPower) {
    const auto whole =
        static_cast<float>(static_cast<std::uint32_t>(s.significand));
    return exponent >= 0 ? whole * kFloatPowersOf10.value[exponent]
                         : whole / kFloatPowersOf10.value[-exponent];
  }
  if (s.kept == 0) return 0.0f;
  return RoundDigits(s.significand, s.kept, s.sticky, digits, power);
}

// The real a scanner took, as Finish gives it.
inline Parsed<float> FinishReal(const RealState& s,
                                const unsigned char* digits) {
  if (s.length == 0) return {ParseStatus::kNotANumber, 0.0f, 0};
  const float magnitude = RealValue(s, digits);
  return {ParseStatus::kNumber, s.negative ? -magnitude : magnitude, s.length};
}

}  // namespace grammar

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_NUMBER_GRAMMAR_H_
