// SPDX-License-Identifier: MIT
#include "dialogue/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "exact/bits.h"
#include "tests/support/render_charconv.h"

namespace dialogue {

namespace {

std::string Fixed(double value, int digits) {
  char buffer[kMaxRenderedLength];
  return std::string(buffer, RenderFixed(buffer, value, digits));
}

std::string WholeText(std::int64_t value) {
  char buffer[kMaxRenderedLength];
  return std::string(buffer, RenderWhole(buffer, value));
}

TEST(RenderFixedTest, RoundsTheExactValueHalfToEven) {
  EXPECT_EQ(Fixed(2.25, 1), "2.2");
  EXPECT_EQ(Fixed(2.75, 1), "2.8");
  EXPECT_EQ(Fixed(0.125, 2), "0.12");
  EXPECT_EQ(Fixed(0.375, 2), "0.38");
  EXPECT_EQ(Fixed(2.5, 0), "2");
  EXPECT_EQ(Fixed(double{0.05f}, 1), "0.1");  // just above 0.05
  EXPECT_EQ(Fixed(0.05, 1), "0.1");           // the double is above too
  EXPECT_EQ(Fixed(0.15, 1), "0.1");           // the double is below
  EXPECT_EQ(Fixed(double{0.1f}, 6), "0.100000");
  EXPECT_EQ(Fixed(double{0.1f}, 20), "0.10000000149011611938");
  EXPECT_EQ(Fixed(0.99996, 4), "1.0000");
  EXPECT_EQ(Fixed(9.95, 1), "9.9");
}

TEST(RenderFixedTest, WritesEveryIntegerDigit) {
  EXPECT_EQ(Fixed(double{1e30f}, 1), "1000000015047466219876688855040.0");
  EXPECT_EQ(Fixed(-1.6331239353195370e16, 2), "-16331239353195370.00");
  EXPECT_EQ(Fixed(std::numeric_limits<double>::max(), 6).size(), 309u + 7u);
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::max(), kMaxFixedDigits).size(),
            kMaxRenderedLength);
  EXPECT_EQ(Fixed(std::numeric_limits<double>::denorm_min(), 6), "0.000000");
}

TEST(RenderFixedTest, SignBitAndNonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Fixed(-0.0, 1), "-0.0");
  EXPECT_EQ(Fixed(0.0, 6), "0.000000");
  EXPECT_EQ(Fixed(-0.0001, 2), "-0.00");
  EXPECT_EQ(Fixed(inf, 6), "inf");
  EXPECT_EQ(Fixed(-inf, 1), "-inf");
  // Every NaN prints the same, whatever its sign bit and payload.
  EXPECT_EQ(Fixed(std::copysign(nan, 1.0), 2), "-nan");
  EXPECT_EQ(Fixed(std::copysign(nan, -1.0), 4), "-nan");
  EXPECT_EQ(Fixed(exact::FromBits(0x7FF0000000000001), 1),
            "-nan");  // signalling
}

TEST(RenderWholeTest, FullRange) {
  EXPECT_EQ(WholeText(0), "0");
  EXPECT_EQ(WholeText(-7), "-7");
  EXPECT_EQ(WholeText(std::numeric_limits<std::int64_t>::min()),
            "-9223372036854775808");
  EXPECT_EQ(WholeText(std::numeric_limits<std::int64_t>::max()),
            "9223372036854775807");
}

// A result text is split at compile time; "%" signs that start no
// conversion stay in their run of text.
TEST(ResultTextTest, SplitsLiteralRunsAndConversions) {
  constexpr ResultText kSine = "The Sine of Your Angle \"%f\" is %0.2f";
  static_assert(kSine.count == 2);
  EXPECT_EQ(kSine.literals[0], "The Sine of Your Angle \"");
  EXPECT_EQ(kSine.conversions[0].digits, 6);
  EXPECT_EQ(kSine.literals[1], "\" is ");
  EXPECT_EQ(kSine.conversions[1].digits, 2);
  EXPECT_EQ(kSine.literals[2], "");
  EXPECT_EQ(kSine.Tail(1), "\" is %0.2f");
  constexpr ResultText kPower = "100% %d %0.1lli%";
  static_assert(kPower.count == 1);
  EXPECT_EQ(kPower.literals[0], "100% %d ");
  EXPECT_EQ(kPower.conversions[0].kind, ValueKind::kWhole);
  EXPECT_EQ(kPower.literals[1], "%");
  EXPECT_EQ(kPower.Tail(0), "100% %d %0.1lli%");
  EXPECT_EQ(kPower.Tail(1), "%");
  constexpr ResultText kMany = "%i%i%i%i%i";
  static_assert(kMany.count == kMaxConversions);
  EXPECT_EQ(kMany.literals[kMaxConversions], "%i");
}

// The rows where the integer path ends or rounds at its limits, each printed
// the same by both paths.
TEST(RenderFixedTest, IntegerPathAtItsEdges) {
  struct Row {
    double value;
    int digits;
    bool by_integers;
    const char* text;
  };
  const double below_2_53 = std::nextafter(9007199254740992.0, 0.0);
  const Row rows[] = {
      {0.0, 1, true, "0.0"},
      {-0.0, 6, true, "-0.000000"},
      {0.1, 1, true, "0.1"},
      {std::nextafter(0.1, 0.0), 1, true, "0.1"},
      {1e-6, 6, true, "0.000001"},
      {5e-7, 6, true, "0.000000"},  // the double is below the tie
      {5e-5, 4, true, "0.0001"},    // the double is above the tie
      {-1e-300, 2, true, "-0.00"},
      {std::numeric_limits<double>::denorm_min(), 6, true, "0.000000"},
      {std::numeric_limits<double>::min(), 1, true, "0.0"},
      {0.5, 0, true, "0"},
      {1.5, 0, true, "2"},
      {2.5, 0, true, "2"},
      {below_2_53, 0, true, "9007199254740991"},
      {9007199254740992.0, 0, false, "9007199254740992"},
      {900719925474099.1, 1, true, "900719925474099.1"},
      {900719925474099.2, 1, false, "900719925474099.2"},
      {std::nextafter(9007199254.740992, 0.0), 6, true, "9007199254.740990"},
      {9007199254.740992, 6, false, "9007199254.740992"},
      {-99.995, 2, true, "-100.00"},  // the double is above the tie
      {999999.99995, 4, true, "999999.9999"},
      {999999.99996, 4, true, "1000000.0000"},
      {0.0000125, 4, true, "0.0000"},
      {1024.03125, 4, true, "1024.0312"},  // an exact tie, to even
      {1024.09375, 4, true, "1024.0938"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TakesIntegerPath(row.value, row.digits), row.by_integers)
        << row.text;
    EXPECT_EQ(Fixed(row.value, row.digits), row.text);
  }
}

// Compares the two paths on `value`; false (with a failure saying so) when
// they differ.
bool PathsAgree(double value, int digits) {
  char fast[kMaxRenderedLength];
  char general[kMaxRenderedLength];
  if (!TakesIntegerPath(value, digits)) return true;  // the general path alone
  const char* fast_end = RenderFixed(fast, value, digits);
  const char* general_end = RenderFixedByCharconv(general, value, digits);
  const auto length = static_cast<std::size_t>(fast_end - fast);
  if (general_end - general == fast_end - fast &&
      std::memcmp(fast, general, length) == 0) {
    return true;
  }
  const std::string ours(fast, length);
  const std::string theirs(general,
                           static_cast<std::size_t>(general_end - general));
  char hex[40];
  std::snprintf(hex, sizeof hex, "%a", value);
  ADD_FAILURE() << hex << " with " << digits << " digits: integers " << ours
                << ", to_chars " << theirs;
  return false;
}

constexpr int kIntegerDigits[] = {1, 2, 4, 6};

// Several million doubles, each at one of the four digit counts: random bit
// patterns across the integer path's whole range, and values next to the
// ties of the last place.
TEST(RenderFixedTest, IntegerPathAgreesWithCharconvOnRandomDoubles) {
  std::mt19937_64 random(20261222);
  int failures = 0;
  constexpr int kCount = 1 << 22;
  for (int i = 0; i < kCount && failures < 10; ++i) {
    const int digits = kIntegerDigits[i % 4];
    double value;
    if (i % 8 < 4) {
      // Exponents from 2^-21 up to 2^53, any significand, either sign; and
      // one in four from the whole range below 2^53, subnormals included.
      const std::uint64_t exponent =
          i % 8 < 3 ? 1023 - 21 + random() % 75 : random() % (1023 + 54);
      value = exact::FromBits((random() & 0x800FFFFFFFFFFFFF) | exponent << 52);
    } else {
      // A tie of the last place, shifted by a few units of the double.
      const double place = std::pow(10.0, -digits);
      const double tie =
          (static_cast<double>(random() % 100000000) + 0.5) * place;
      value = exact::FromBits(static_cast<std::uint64_t>(
          static_cast<std::int64_t>(exact::BitsOf(tie)) +
          static_cast<std::int64_t>(random() % 9) - 4));
    }
    if (!PathsAgree(value, digits)) ++failures;
  }
}

// Every float of one binade widened to double (and every 64th negated), one
// test each so that they run side by side: the binades pick ties next to the
// point, values near the last place, ones near the upper limit and, with no
// digits, whole numbers shifted left.
struct Binade {
  int exponent;  // the floats from 2^exponent up to 2^(exponent + 1)
  int digits;
};

void PrintTo(const Binade& binade, std::ostream* out) {
  *out << "2^" << binade.exponent << " with " << binade.digits << " digits";
}

class WholeFloatBinadeTest : public testing::TestWithParam<Binade> {};

TEST_P(WholeFloatBinadeTest, IntegerPathAgreesWithCharconv) {
  const Binade binade = GetParam();
  const auto first = static_cast<std::uint32_t>(127 + binade.exponent) << 23;
  int failures = 0;
  for (std::uint32_t bits = first; bits < first + (1u << 23) && failures < 10;
       ++bits) {
    const float value = exact::FloatFromBits(bits);
    if (!PathsAgree(value, binade.digits)) ++failures;
    if (bits % 64 == 0 && !PathsAgree(-value, binade.digits)) ++failures;
  }
}

INSTANTIATE_TEST_SUITE_P(RenderFixed, WholeFloatBinadeTest,
                         testing::Values(Binade{1, 1}, Binade{20, 1},
                                         Binade{-1, 2}, Binade{-8, 2},
                                         Binade{-13, 4}, Binade{-30, 6},
                                         Binade{32, 6}, Binade{51, 0}),
                         [](const testing::TestParamInfo<Binade>& info) {
                           const int e = info.param.exponent;
                           return "TwoTo" + std::string(e < 0 ? "Minus" : "") +
                                  std::to_string(e < 0 ? -e : e) + "With" +
                                  std::to_string(info.param.digits) + "Digits";
                         });

// The general path against std::to_chars: random bit patterns over the whole
// range at every digit count, subnormals and infinities included, and the
// edges of the range and exact ties of the last place.
TEST(RenderFixedTest, GeneralPathAgreesWithCharconv) {
  const double edges[] = {0.0,
                          -0.0,
                          std::numeric_limits<double>::max(),
                          -std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          0.5,
                          1.5,
                          2.5,
                          0.125,
                          0x1p-33,
                          9007199254740993.0 * 0x1p-30};
  std::mt19937_64 random(1222);
  int failures = 0;
  for (int i = 0; i < (1 << 20) && failures < 10; ++i) {
    const int digits = i % (kMaxFixedDigits + 1);
    const double value =
        i < 64 * (kMaxFixedDigits + 1)
            ? edges[static_cast<std::size_t>(i / (kMaxFixedDigits + 1)) %
                    std::size(edges)]
            : exact::FromBits(random() % 0x7FF0000000000000u |
                              (random() & 0x8000000000000000u));
    char ours[kMaxRenderedLength];
    char theirs[kMaxRenderedLength];
    const std::string mine(ours, RenderFixedByBigIntegers(ours, value, digits));
    const std::string reference(theirs,
                                RenderFixedByCharconv(theirs, value, digits));
    if (mine != reference) {
      ++failures;
      ADD_FAILURE() << value << " with " << digits << " digits: ours " << mine
                    << ", to_chars " << reference;
    }
  }
}

}  // namespace

}  // namespace dialogue
