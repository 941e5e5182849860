// SPDX-License-Identifier: MIT
#include "dialogue/number_parse.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "exact/bits.h"

namespace dialogue {

namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

struct WholeCase {
  const char* text;
  ParseStatus status;
  std::int64_t value;
  std::size_t length;
};

void ExpectWhole(const WholeCase& c, WholeBase base, std::int64_t min,
                 std::int64_t max) {
  const Parsed<std::int64_t> parsed = ParseWhole(c.text, base, min, max);
  EXPECT_EQ(parsed.status, c.status) << c.text;
  EXPECT_EQ(parsed.length, c.length) << c.text;
  if (c.status == ParseStatus::kNumber) {
    EXPECT_EQ(parsed.value, c.value) << c.text;
  }
}

constexpr ParseStatus kNumber = ParseStatus::kNumber;
constexpr ParseStatus kNotANumber = ParseStatus::kNotANumber;
constexpr ParseStatus kOutOfRange = ParseStatus::kOutOfRange;

const WholeCase kPrefixedCases[] = {
    {"0", kNumber, 0, 1},       {"42", kNumber, 42, 2},
    {"+42", kNumber, 42, 3},    {"-42", kNumber, -42, 3},
    {"010", kNumber, 8, 3},     {"-010", kNumber, -8, 4},
    {"0x1F", kNumber, 31, 4},   {"0X1f", kNumber, 31, 4},
    {"-0x10", kNumber, -16, 5}, {"08", kNumber, 0, 1},
    {"0778", kNumber, 63, 3},   {"0x", kNumber, 0, 1},
    {"0xg", kNumber, 0, 1},     {"12abc", kNumber, 12, 2},
    {"1.5", kNumber, 1, 1},     {"7-2", kNumber, 7, 1},
    {"-0", kNumber, 0, 2},      {"", kNotANumber, 0, 0},
    {"-", kNotANumber, 0, 0},   {"+-1", kNotANumber, 0, 0},
    {"x1", kNotANumber, 0, 0},  {".5", kNotANumber, 0, 0},
    {"- 1", kNotANumber, 0, 0}, {"-0x", kNumber, 0, 2},
    {"0x+", kNumber, 0, 1},
};

const WholeCase kDecimalCases[] = {
    {"08", kNumber, 8, 2},      {"09", kNumber, 9, 2},
    {"010", kNumber, 10, 3},    {"-007", kNumber, -7, 4},
    {"0x13", kNumber, 0, 1},    {"19abc", kNumber, 19, 2},
    {"x13", kNotANumber, 0, 0},
};

const WholeCase kNarrowLimitCases[] = {
    {"2147483647", kNumber, kMax32, 10},
    {"-2147483648", kNumber, kMin32, 11},
    {"2147483648", kOutOfRange, 0, 10},
    {"-2147483649", kOutOfRange, 0, 11},
    {"0x7fffffff", kNumber, kMax32, 10},
    {"0x80000000", kOutOfRange, 0, 10},
    {"-0x80000000", kNumber, kMin32, 11},
    {"0000000000000000000000000042", kNumber, 34, 28},  // octal 42
    {"99999999999999999999999999 1", kOutOfRange, 0, 26},
    {"-99999999999999999999999999", kOutOfRange, 0, 27},
};

const WholeCase kWideLimitCases[] = {
    {"9223372036854775807", kNumber, kMax64, 19},
    {"-9223372036854775808", kNumber, kMin64, 20},
    {"9223372036854775808", kOutOfRange, 0, 19},
    {"-9223372036854775809", kOutOfRange, 0, 20},
    {"18446744073709551616", kOutOfRange, 0, 20},
    {"0x8000000000000000", kOutOfRange, 0, 18},
    {"-0x8000000000000000", kNumber, kMin64, 19},
    {"0777777777777777777777", kNumber, kMax64, 22},
    {"-01000000000000000000000", kNumber, kMin64, 24},
    {"01000000000000000000000", kOutOfRange, 0, 23},
    // 2^65 + 1 and 2^65: a magnitude that wrapped round 2^64 would fit.
    {"0x20000000000000001", kOutOfRange, 0, 19},
    {"36893488147419103232", kOutOfRange, 0, 20},
};

// Each table with the rule and the range it is read with.
struct WholeTable {
  const WholeCase* begin;
  const WholeCase* end;
  WholeBase rule;
  std::int64_t min;
  std::int64_t max;
};

const WholeTable kWholeTables[] = {
    {std::begin(kPrefixedCases), std::end(kPrefixedCases), WholeBase::kPrefixed,
     kMin32, kMax32},
    {std::begin(kDecimalCases), std::end(kDecimalCases), WholeBase::kDecimal,
     kMin32, kMax32},
    {std::begin(kNarrowLimitCases), std::end(kNarrowLimitCases),
     WholeBase::kPrefixed, kMin32, kMax32},
    {std::begin(kWideLimitCases), std::end(kWideLimitCases),
     WholeBase::kPrefixed, kMin64, kMax64},
};

// Prefixes pick the base, a decimal rule takes leading zeros as zeros, and
// the width limits are exact.
TEST(ParseWholeTest, TakesTheLongestPrefixOfItsKind) {
  for (const WholeTable& table : kWholeTables) {
    for (const WholeCase* c = table.begin; c != table.end; ++c) {
      ExpectWhole(*c, table.rule, table.min, table.max);
    }
  }
}

struct RealCase {
  const char* text;
  float value;
  std::size_t length;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

const RealCase kRealPrefixCases[] = {
    {"1", 1.0f, 1},
    {"-2.5", -2.5f, 4},
    {"+2.5", 2.5f, 4},
    {".5", 0.5f, 2},
    {"5.", 5.0f, 2},
    {"-.5", -0.5f, 3},
    {"1e3", 1000.0f, 3},
    {"1E+3", 1000.0f, 4},
    {"25e-1", 2.5f, 5},
    {"1e", 1.0f, 1},
    {"1e+", 1.0f, 1},
    {"1e-x", 1.0f, 1},
    {"1.e2", 100.0f, 4},
    {"1.5.5", 1.5f, 3},
    {"1e2e3", 100.0f, 3},
    {"0x1p3", 0.0f, 1},
    {"3abc", 3.0f, 1},
    {"2-1", 2.0f, 1},
    {"0.1", 0.1f, 3},
    {"000.0012500", 0.00125f, 11},
    {"16777217", 16777216.0f, 8},
    {"16777219", 16777220.0f, 8},  // a tie, to the even significand
};

const RealCase kRealRangeCases[] = {
    {"1e39", kInf, 4},
    {"-1e39", -kInf, 5},
    {"3.4028236e38", kInf, 12},  // past the midpoint above the largest float
    {"3.4028235e38", std::numeric_limits<float>::max(), 12},
    {"99999999999999999999999999999999999999999", kInf, 41},
    {"1e99999999999999999999", kInf, 22},
    {"1e-50", 0.0f, 5},
    {"-1e-50", -0.0f, 6},
    {"0.0000000000000000000000000000000000000000000001", 0.0f, 48},
    {"1e-99999999999999999999", 0.0f, 23},
    {"1e-45", std::numeric_limits<float>::denorm_min(), 5},
    {"7.1e-46", std::numeric_limits<float>::denorm_min(), 7},
    {"7e-46", 0.0f, 5},  // below half the smallest float
    {"1e-38", 1e-38f, 5},
    {"-0", -0.0f, 2},
    {"0e99999", 0.0f, 7},
    {"-0.000e-99999999999999999999999", -0.0f, 31},
};

// What the real reader refuses: no digit, before or after the point.
const char* const kNoRealCases[] = {
    "",   "-",   "+",   ".",    "-.",       "+.e1", ".e1",
    "e5", "inf", "nan", "-nan", "infinity", "x",    "\0",
};

void ExpectReal(const RealCase& c, const Parsed<float>& parsed) {
  EXPECT_EQ(parsed.status, kNumber) << c.text;
  EXPECT_EQ(parsed.length, c.length) << c.text;
  EXPECT_EQ(exact::FloatBitsOf(parsed.value), exact::FloatBitsOf(c.value))
      << c.text;
}

TEST(ParseRealTest, TakesTheLongestDecimalPrefix) {
  for (const RealCase& c : kRealPrefixCases) ExpectReal(c, ParseReal(c.text));
}

TEST(ParseRealTest, RefusesWhatIsNoDecimalNumber) {
  for (const char* text : kNoRealCases) {
    const Parsed<float> parsed = ParseReal(text);
    EXPECT_EQ(parsed.status, kNotANumber) << text;
    EXPECT_EQ(parsed.length, 0u) << text;
  }
}

TEST(ParseRealTest, BeyondTheFloatRangeRoundsByIeeeRules) {
  for (const RealCase& c : kRealRangeCases) ExpectReal(c, ParseReal(c.text));
}

TEST(ParseRealTest, ManyDigitsStillRoundOnce) {
  // Just above and just below the midpoint between 1 and the next float.
  EXPECT_EQ(ParseReal("1.0000000596046447753906250000000001").value,
            std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(ParseReal("1.0000000596046447753906249999999999").value, 1.0f);
  EXPECT_EQ(ParseReal("1.000000059604644775390625").value, 1.0f);  // tie
}

// The float midway between `low` and the next float up, as a double: exact,
// as a double has more than the one more bit it needs.
double MidpointAbove(float low) {
  if (low == std::numeric_limits<float>::max()) {
    return double{low} + std::ldexp(1.0, 103);  // half its last place
  }
  return (double{low} + double{std::nextafter(low, kInf)}) / 2;
}

// The exact decimal expansion of `value` in scientific form, with the
// mantissa's digits and its exponent apart: "5.0e-01" gives {"50", -1}.
struct Decimal {
  std::string digits;
  int exponent;
};

Decimal ExactDecimal(double value) {
  // Every midpoint between floats has at most 113 significant digits.
  char text[256];
  const auto written = std::to_chars(text, text + sizeof text, value,
                                     std::chars_format::scientific, 130);
  const std::string scientific(text, written.ptr);
  const std::size_t mark = scientific.find('e');
  Decimal decimal{scientific.substr(0, 1) + scientific.substr(2, mark - 2),
                  std::stoi(scientific.substr(mark + 1))};
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  return decimal;
}

std::string Written(const std::string& digits, int exponent) {
  return digits.substr(0, 1) + "." + digits.substr(1) + "e" +
         std::to_string(exponent);
}

// The midpoint itself, and the reals a unit of its 400th digit above and
// below it: each far past the kept digits.
struct NearMidpoint {
  std::string tie;
  std::string above;
  std::string below;
};

NearMidpoint TextsNear(double midpoint) {
  const Decimal decimal = ExactDecimal(midpoint);
  const std::size_t far = 400;
  std::string above = decimal.digits;
  above.resize(far, '0');
  above += '1';
  std::string below = decimal.digits;
  below.back() = static_cast<char>(below.back() - 1);
  below.resize(far, '9');
  return {Written(decimal.digits, decimal.exponent),
          Written(above, decimal.exponent), Written(below, decimal.exponent)};
}

// What the whole text rounds to, as std::from_chars reads it in one piece.
float ReferenceValue(const std::string& text) {
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(end, text.data() + text.size()) << text;
  if (error == std::errc::result_out_of_range) {
    value = text.find("e-") == std::string::npos ? kInf : 0.0f;
    if (text[0] == '-') value = -value;
  }
  return value;
}

std::vector<float> FloatsToProbe() {
  std::vector<float> floats = {
      0.0f,
      std::numeric_limits<float>::denorm_min(),
      2 * std::numeric_limits<float>::denorm_min(),
      std::nextafter(std::numeric_limits<float>::min(), 0.0f),
      std::numeric_limits<float>::min(),
      1.0f,
      16777216.0f,
      std::nextafter(std::numeric_limits<float>::max(), 0.0f),
      std::numeric_limits<float>::max(),
  };
  std::uint32_t bits = 12345;
  for (int i = 0; i < 2000; ++i) {
    bits = bits * 1664525u + 1013904223u;  // the same sample every run
    floats.push_back(exact::FloatFromBits(bits % 0x7f7fffffu));
  }
  return floats;
}

// Far more digits than are kept: a run past them that is not all zeros still
// lifts a value off a midpoint, and the result is that of the whole text.
TEST(ParseRealTest, DigitsPastTheKeptOnesDecideAMidpoint) {
  for (const float low : FloatsToProbe()) {
    const float high = std::nextafter(low, kInf);
    const bool low_is_even = (exact::FloatBitsOf(low) & 1) == 0;
    const NearMidpoint texts = TextsNear(MidpointAbove(low));
    const struct {
      const std::string& text;
      float value;
    } cases[] = {
        {texts.tie, low_is_even ? low : high},
        {texts.above, high},
        {texts.below, low},
    };
    for (const auto& c : cases) {
      for (const bool negative : {false, true}) {
        const std::string text = negative ? "-" + c.text : c.text;
        const float expected = negative ? -c.value : c.value;
        const Parsed<float> parsed = ParseReal(text);
        ASSERT_EQ(parsed.length, text.size()) << text;
        ASSERT_EQ(exact::FloatBitsOf(parsed.value),
                  exact::FloatBitsOf(expected))
            << text;
        ASSERT_EQ(exact::FloatBitsOf(parsed.value),
                  exact::FloatBitsOf(ReferenceValue(text)))
            << text;
      }
    }
  }
}

// `digits` times 10^exponent written out with no exponent: "12345" and -3
// give "12.345", and -7 "0.0012345".
std::string PlainText(const std::string& digits, int exponent) {
  if (exponent >= 0) return digits + std::string(exponent, '0');
  const std::size_t after = static_cast<std::size_t>(-exponent);
  if (after < digits.size()) {
    return digits.substr(0, digits.size() - after) + "." +
           digits.substr(digits.size() - after);
  }
  return "0." + std::string(after - digits.size(), '0') + digits;
}

// Short decimals, read by multiplying or dividing two exact floats, round as
// from_chars reads their text: at the edges of that path (significands about
// 2^24, powers of ten about 10^10) and on many random significands.
TEST(ParseRealTest, ShortDecimalsRoundAsTheGeneralPath) {
  std::vector<std::uint64_t> significands = {
      0,        1,        3,        7,        9,         10,
      16777213, 16777215, 16777216, 16777217, 16777219,  16777221,
      9999999,  10000000, 99999999, 8388607,  8388609,   100000000,
      33554431, 33554433, 1234567,  12345678, 123456789, 999999999,
  };
  std::uint64_t bits = 2463534242;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;  // xorshift: the same sample every run
    bits ^= bits >> 7;
    bits ^= bits << 17;
    const std::uint64_t widths[] = {10, 1000, 100000, 16777216, 100000000};
    significands.push_back(bits % widths[i % std::size(widths)]);
  }
  for (const std::uint64_t significand : significands) {
    const std::string digits = std::to_string(significand);
    for (int exponent = -13; exponent <= 13; ++exponent) {
      const std::string texts[] = {
          digits + "e" + std::to_string(exponent),
          "-" + digits + "e" + std::to_string(exponent),
          PlainText(digits, exponent),
          digits.substr(0, 1) + "." + digits.substr(1) + "e" +
              std::to_string(exponent + static_cast<int>(digits.size()) - 1),
      };
      for (const std::string& text : texts) {
        const Parsed<float> parsed = ParseReal(text);
        ASSERT_EQ(parsed.length, text.size()) << text;
        ASSERT_EQ(exact::FloatBitsOf(parsed.value),
                  exact::FloatBitsOf(ReferenceValue(text)))
            << text;
      }
    }
  }
}

TEST(ParseRealTest, LongRunsOfDigitsKeepTheirPlace) {
  const std::string zeros(1000000, '0');
  const struct {
    std::string text;
    float value;
  } long_cases[] = {
      {"1" + zeros + "e-1000000", 1.0f},
      {"0." + zeros + "25e1000001", 2.5f},
      {"-0." + zeros + "1", -0.0f},
      {"1" + zeros, kInf},
      {zeros + "3." + zeros + "e", 3.0f},
      {"1e" + zeros + "39", kInf},
      {"1e-" + zeros + "38", 1e-38f},
      {"3" + zeros + "e-" + std::to_string(zeros.size()), 3.0f},
  };
  for (const auto& c : long_cases) {
    const Parsed<float> parsed = ParseReal(c.text);
    const std::size_t length =
        c.text.back() == 'e' ? c.text.size() - 1 : c.text.size();
    EXPECT_EQ(parsed.length, length) << c.text.substr(0, 20);
    EXPECT_EQ(exact::FloatBitsOf(parsed.value), exact::FloatBitsOf(c.value))
        << c.text.substr(0, 20);
  }
}

TEST(ParseWholeTest, AWholeNumberOutOfRangeTakesAllItsDigits) {
  const std::string nines(1000000, '9');
  const Parsed<std::int64_t> parsed =
      ParseWhole(nines + "x", WholeBase::kPrefixed, kMin64, kMax64);
  EXPECT_EQ(parsed.status, kOutOfRange);
  EXPECT_EQ(parsed.length, nines.size());
  const Parsed<std::int64_t> zeros =
      ParseWhole("-" + std::string(1000000, '0') + "17", WholeBase::kPrefixed,
                 kMin32, kMax32);
  EXPECT_EQ(zeros.status, kNumber);
  EXPECT_EQ(zeros.value, -15);  // octal
}

// Feeds `text` to a scanner `piece` bytes at a time, as a reader would: a
// piece starts where the last one stopped being taken.
template <typename Scanner>
auto ScanInPieces(Scanner scanner, std::string_view text, std::size_t piece) {
  std::size_t next = 0;
  while (next < text.size() && !scanner.stopped) {
    next += Scan(scanner, text.substr(next, piece));
    EXPECT_LE(Pending(scanner), kMaxLookahead) << text;
  }
  return Finish(scanner);
}

// However the input is cut, each case reads as in one piece.
TEST(ScannerTest, ReadsTheSameInAnyPieces) {
  for (const WholeTable& table : kWholeTables) {
    for (const WholeCase* c = table.begin; c != table.end; ++c) {
      for (std::size_t piece = 1; piece <= 4; ++piece) {
        const auto parsed = ScanInPieces(
            StartWhole(table.rule, table.min, table.max), c->text, piece);
        EXPECT_EQ(parsed.status, c->status) << c->text << " by " << piece;
        EXPECT_EQ(parsed.length, c->length) << c->text << " by " << piece;
        EXPECT_EQ(parsed.value, c->value) << c->text << " by " << piece;
      }
    }
  }
  const RealCase* const tables[][2] = {
      {std::begin(kRealPrefixCases), std::end(kRealPrefixCases)},
      {std::begin(kRealRangeCases), std::end(kRealRangeCases)},
  };
  for (const auto& table : tables) {
    for (const RealCase* c = table[0]; c != table[1]; ++c) {
      for (std::size_t piece = 1; piece <= 4; ++piece) {
        ExpectReal(*c, ScanInPieces(RealScanner{}, c->text, piece));
      }
    }
  }
}

// Feeds `text` to a scanner in two pieces cut at `cut`, as a read boundary
// would; the second piece starts where the first stopped being taken.
template <typename Scanner>
auto ScanCutAt(Scanner scanner, std::string_view text, std::size_t cut) {
  const std::size_t taken = Scan(scanner, text.substr(0, cut));
  Scan(scanner, text.substr(taken));
  return Finish(scanner);
}

// The grammar run once over a whole token (ParseWhole and ParseReal, as a
// reader runs it on a number in its buffer) and the resumable scanner over
// the token cut at every byte read the same: status, value and length.
// Near the significand's 19 digits, the kept 256 and the sticky digits.
TEST(ScannerTest, AWholeTokenAndOneCutAnywhereReadTheSame) {
  const std::string long_real = "1234567890123456789012345678901234567890";
  const std::string kept = "7." + std::string(300, '3');
  const std::string whole_tokens[] = {
      "7",
      "-0x1F",
      "0x",
      "-0x",
      "0778",
      "+-1",
      "18446744073709551616",
      "9223372036854775807x",
      "-9223372036854775808-",
      "0x8000000000000000",
      "00000000000000000000000000000000000000000000000000000000000007 ",
  };
  for (const std::string& text : whole_tokens) {
    for (const WholeBase rule : {WholeBase::kPrefixed, WholeBase::kDecimal}) {
      const Parsed<std::int64_t> whole = ParseWhole(text, rule, kMin64, kMax64);
      for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const Parsed<std::int64_t> pieces =
            ScanCutAt(StartWhole(rule, kMin64, kMax64), text, cut);
        EXPECT_EQ(pieces.status, whole.status) << text << " cut at " << cut;
        EXPECT_EQ(pieces.value, whole.value) << text << " cut at " << cut;
        EXPECT_EQ(pieces.length, whole.length) << text << " cut at " << cut;
      }
    }
  }
  const std::string real_tokens[] = {
      "2.5e-3",
      "-.5",
      "1e+",
      "-.",
      "1234567890123456789",  // the significand's 19 digits
      "12345678901234567891",
      "0.00000000000000000001234567890123456789012e10",
      long_real,
      long_real + "." + long_real + "e-60",
      "1." + std::string(400, '0') + "1e-20",
      kept + "e-1x",
      "1.0000000596046447753906250000000001",
      "3.4028235677973366e38",
      "1e-99999999999999999999",
  };
  for (const std::string& text : real_tokens) {
    const Parsed<float> whole = ParseReal(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      const Parsed<float> pieces = ScanCutAt(RealScanner{}, text, cut);
      EXPECT_EQ(pieces.status, whole.status) << text << " cut at " << cut;
      EXPECT_EQ(exact::FloatBitsOf(pieces.value),
                exact::FloatBitsOf(whole.value))
          << text << " cut at " << cut;
      EXPECT_EQ(pieces.length, whole.length) << text << " cut at " << cut;
    }
  }
}

// Only a continuation that could still make a longer number is held back,
// and it is never more than two bytes.
TEST(ScannerTest, HoldsBackOnlyAPossibleContinuation) {
  const struct {
    const char* text;
    std::size_t pending;
  } real_cases[] = {
      {"1", 0}, {"1.", 0}, {"1e", 1}, {"1e+", 2}, {"1e-9", 0},
      {"-", 1}, {"-.", 2}, {".", 1},  {"5.e", 1}, {"1E-", 2},
  };
  for (const auto& c : real_cases) {
    RealScanner scanner;
    EXPECT_EQ(Scan(scanner, c.text), std::strlen(c.text)) << c.text;
    EXPECT_FALSE(scanner.stopped) << c.text;
    EXPECT_EQ(Pending(scanner), c.pending) << c.text;
  }
  const struct {
    const char* text;
    std::size_t pending;
  } whole_cases[] = {
      {"0", 0}, {"0x", 1}, {"-0x", 1}, {"-", 1}, {"+", 1}, {"0x1", 0},
  };
  for (const auto& c : whole_cases) {
    WholeScanner scanner = StartWhole(WholeBase::kPrefixed, kMin32, kMax32);
    EXPECT_EQ(Scan(scanner, c.text), std::strlen(c.text)) << c.text;
    EXPECT_FALSE(scanner.stopped) << c.text;
    EXPECT_EQ(Pending(scanner), c.pending) << c.text;
  }
}

// A scanner takes nothing once a byte has stopped it.
TEST(ScannerTest, StopsForGood) {
  RealScanner scanner;
  EXPECT_EQ(Scan(scanner, "12x34"), 2u);
  EXPECT_TRUE(scanner.stopped);
  EXPECT_EQ(Scan(scanner, "34"), 0u);
  EXPECT_EQ(Finish(scanner).value, 12.0f);
}

}  // namespace

}  // namespace dialogue
