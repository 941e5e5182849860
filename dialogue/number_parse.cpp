// SPDX-License-Identifier: MIT
#include "dialogue/number_parse.h"

#include "dialogue/number_grammar.h"
#include "exact/decimal_to_float.h"

namespace dialogue {

namespace grammar {

namespace {

// Writes the `count` digits of `significand` as text, the last one at
// out[count - 1].
void WriteSignificand(std::uint64_t significand, std::size_t count,
                      unsigned char* out) {
  while (count > 0) {
    out[--count] = static_cast<unsigned char>('0' + significand % 10);
    significand /= 10;
  }
}

}  // namespace

LongDigits TakeLongDigits(const char* p, const char* const end,
                          std::size_t kept, bool sticky,
                          std::uint64_t significand, unsigned char* digits) {
  if (kept == kSignificandDigits) {
    WriteSignificand(significand, kSignificandDigits, digits);
  }
  for (; p < end && kept < kKeptDigits && IsDecimalDigit(*p); ++p) {
    digits[kept++] = static_cast<unsigned char>(*p);
  }
  for (; p < end && IsDecimalDigit(*p); ++p) sticky = sticky || *p != '0';
  return {p, kept, sticky};
}

static_assert(kKeptDigits <= exact::kMaxDecimalDigits);
static_assert(kKeptDigits >= exact::kMinStickyDigits);

float RoundDigits(std::uint64_t significand, std::size_t kept, bool sticky,
                  const unsigned char* digits, std::int64_t power) {
  unsigned char short_digits[kSignificandDigits];
  if (kept <= kSignificandDigits) {
    WriteSignificand(significand, kept, short_digits);
    digits = short_digits;
  }
  return exact::DecimalToFloat(
      std::string_view(reinterpret_cast<const char*>(digits), kept), sticky,
      power - static_cast<std::int64_t>(kept));
}

}  // namespace grammar

// Each scanner runs on a copy of its state, which the compiler keeps in
// registers, as the bytes it reads could alias the scanner itself; a real's
// digits stay in place. The state goes back once per call.
std::size_t Scan(WholeScanner& scanner, std::string_view bytes) {
  if (scanner.stopped) return 0;
  WholeScanner s = scanner;
  const char* const begin = bytes.data();
  const auto count = static_cast<std::size_t>(
      grammar::RunWhole(s, begin, begin + bytes.size()) - begin);
  s.taken += count;
  scanner = s;
  return count;
}

std::size_t Scan(RealScanner& scanner, std::string_view bytes) {
  if (scanner.stopped) return 0;
  RealState s = scanner;
  const char* const begin = bytes.data();
  const auto count = static_cast<std::size_t>(
      grammar::RunReal(s, scanner.digits, begin, begin + bytes.size()) - begin);
  s.taken += count;
  static_cast<RealState&>(scanner) = s;
  return count;
}

Parsed<float> Finish(const RealScanner& scanner) {
  return grammar::FinishReal(scanner, scanner.digits);
}

// The text is all there is: the grammar runs over it once, on a state of
// its own, as a reader's does on a number in its buffer.
Parsed<std::int64_t> ParseWhole(std::string_view text, WholeBase rule,
                                std::int64_t min, std::int64_t max) {
  WholeScanner s = StartWhole(rule, min, max);
  grammar::RunWhole(s, text.data(), text.data() + text.size());
  return Finish(s);
}

Parsed<float> ParseReal(std::string_view text) {
  RealState s;
  unsigned char digits[kKeptDigits];
  grammar::RunReal(s, digits, text.data(), text.data() + text.size());
  return grammar::FinishReal(s, digits);
}

}  // namespace dialogue
