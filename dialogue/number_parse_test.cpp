#include "dialogue/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

TEST(ParseWholeTest, PrefixesPickTheBase) {
  const WholeCase cases[] = {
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
      {"- 1", kNotANumber, 0, 0},
  };
  for (const WholeCase& c : cases) {
    ExpectWhole(c, WholeBase::kPrefixed, kMin32, kMax32);
  }
}

TEST(ParseWholeTest, DecimalTakesLeadingZerosAsZeros) {
  const WholeCase cases[] = {
      {"08", kNumber, 8, 2},      {"09", kNumber, 9, 2},
      {"010", kNumber, 10, 3},    {"-007", kNumber, -7, 4},
      {"0x13", kNumber, 0, 1},    {"19abc", kNumber, 19, 2},
      {"x13", kNotANumber, 0, 0},
  };
  for (const WholeCase& c : cases) {
    ExpectWhole(c, WholeBase::kDecimal, kMin32, kMax32);
  }
}

TEST(ParseWholeTest, WidthLimitsAreExact) {
  const WholeCase narrow[] = {
      {"2147483647", kNumber, kMax32, 10},
      {"-2147483648", kNumber, kMin32, 11},
      {"2147483648", kOutOfRange, 0, 10},
      {"-2147483649", kOutOfRange, 0, 11},
      {"0x7fffffff", kNumber, kMax32, 10},
      {"0x80000000", kOutOfRange, 0, 10},
      {"-0x80000000", kNumber, kMin32, 11},
      {"0000000000000000000000000042", kNumber, 34, 28},  // octal 42
      {"99999999999999999999999999 1", kOutOfRange, 0, 26},
  };
  for (const WholeCase& c : narrow) {
    ExpectWhole(c, WholeBase::kPrefixed, kMin32, kMax32);
  }
  const WholeCase wide[] = {
      {"9223372036854775807", kNumber, kMax64, 19},
      {"-9223372036854775808", kNumber, kMin64, 20},
      {"9223372036854775808", kOutOfRange, 0, 19},
      {"-9223372036854775809", kOutOfRange, 0, 20},
      {"18446744073709551616", kOutOfRange, 0, 20},
      {"0x8000000000000000", kOutOfRange, 0, 18},
      {"-0x8000000000000000", kNumber, kMin64, 19},
  };
  for (const WholeCase& c : wide) {
    ExpectWhole(c, WholeBase::kPrefixed, kMin64, kMax64);
  }
}

std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct RealCase {
  const char* text;
  float value;
  std::size_t length;
};

TEST(ParseRealTest, TakesTheLongestDecimalPrefix) {
  const RealCase cases[] = {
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
      {"1.5.5", 1.5f, 3},
      {"0x1p3", 0.0f, 1},
      {"3abc", 3.0f, 1},
      {"2-1", 2.0f, 1},
      {"0.1", 0.1f, 3},
      {"16777217", 16777216.0f, 8},
      {"16777219", 16777220.0f, 8},  // a tie, to the even significand
  };
  for (const RealCase& c : cases) {
    const Parsed<float> parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.status, kNumber) << c.text;
    EXPECT_EQ(parsed.length, c.length) << c.text;
    EXPECT_EQ(Bits(parsed.value), Bits(c.value)) << c.text;
  }
}

TEST(ParseRealTest, RefusesWhatIsNoDecimalNumber) {
  for (const char* text :
       {"", "-", "+", ".", "-.", "e5", "inf", "nan", "infinity", "x", "\0"}) {
    const Parsed<float> parsed = ParseReal(text);
    EXPECT_EQ(parsed.status, kNotANumber) << text;
    EXPECT_EQ(parsed.length, 0u) << text;
  }
}

TEST(ParseRealTest, BeyondTheFloatRangeRoundsByIeeeRules) {
  const float inf = std::numeric_limits<float>::infinity();
  const float smallest = std::numeric_limits<float>::denorm_min();
  const RealCase cases[] = {
      {"1e39", inf, 4},
      {"-1e39", -inf, 5},
      {"3.4028236e38", inf, 12},  // past the midpoint above the largest float
      {"3.4028235e38", std::numeric_limits<float>::max(), 12},
      {"99999999999999999999999999999999999999999", inf, 41},
      {"1e99999999999999999999", inf, 22},
      {"1e-50", 0.0f, 5},
      {"-1e-50", -0.0f, 6},
      {"0.0000000000000000000000000000000000000000000001", 0.0f, 48},
      {"1e-99999999999999999999", 0.0f, 23},
      {"1e-45", smallest, 5},
      {"-0", -0.0f, 2},
      {"0e99999", 0.0f, 7},
  };
  for (const RealCase& c : cases) {
    const Parsed<float> parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.status, kNumber) << c.text;
    EXPECT_EQ(parsed.length, c.length) << c.text;
    EXPECT_EQ(Bits(parsed.value), Bits(c.value)) << c.text;
  }
}

TEST(ParseRealTest, ManyDigitsStillRoundOnce) {
  // Just above and just below the midpoint between 1 and the next float.
  EXPECT_EQ(ParseReal("1.0000000596046447753906250000000001").value,
            std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(ParseReal("1.0000000596046447753906249999999999").value, 1.0f);
  EXPECT_EQ(ParseReal("1.000000059604644775390625").value, 1.0f);  // tie
}

TEST(IsNumberByteTest, CoversEveryByteANumberCanHold) {
  for (char c : std::string("0123456789abcdefABCDEFxX+-.")) {
    EXPECT_TRUE(IsNumberByte(c)) << c;
  }
  for (char c : std::string(" \t\n\r\v\fgpP,;_\0", 13)) {
    EXPECT_FALSE(IsNumberByte(c)) << int(c);
  }
}

}  // namespace
