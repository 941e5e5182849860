// SPDX-License-Identifier: MIT
#include "operations/degrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "exact/bits.h"
#include "tests/support/degrees_x87.h"

namespace operations {

namespace {

// Checks the conversion against tabulated doubles and, where TAVIMOR_HAVE_X87_LONG_DOUBLE is
// nonzero, bit for bit against X87DegreesToRadians over edge patterns and random floats. The
// right-angle predicate is checked against a table and then against std::fmod. Float bit patterns
// serve as inputs where a decimal literal would be awkward, and both random generators have fixed
// seeds.
struct ConversionCase {
  float degrees;
  double radians;
};

// The conversion of a finite nonzero angle, and each of its two paths: the
// fast one must decide.
void ExpectConversion(float degrees, double radians) {
  EXPECT_EQ(DegreesToRadians(degrees), radians) << degrees;
  EXPECT_EQ(DegreesToRadiansExact(degrees), radians) << degrees;
  double fast = 0;
  EXPECT_TRUE(DegreesToRadiansFast(degrees, fast)) << degrees;
  EXPECT_EQ(fast, radians) << degrees;
}

// Expected values worked out with exact rational arithmetic.
TEST(DegreesToRadiansTest, RoundsTwiceInExtendedPrecision) {
  const ConversionCase cases[] = {
      // A one-step double computation ends in ...365 for these two.
      {30.0f, 0x1.0c152382d7366p-1},
      {60.0f, 0x1.0c152382d7366p+0},
      {-30.0f, -0x1.0c152382d7366p-1},
      // Rounding the exact quotient once would give ...3d7.
      {1560.2191162109375f, 0x1.b3b203c6263d8p+4},
      {2.2658400999932226e-17f, 0x1.d2e191d29c4d8p-62},
      {9.115158271030055e+26f, 0x1.a51b4126328c8p+83},
      {1.0f, 0x1.1df46a2529d39p-6},
      {45.0f, 0x1.921fb54442d18p-1},
      {90.0f, 0x1.921fb54442d18p+0},
      {180.0f, 0x1.921fb54442d18p+1},
      {std::numeric_limits<float>::max(), 0x1.1df4690735697p+122},
      {std::numeric_limits<float>::min(), 0x1.1df46a2529d39p-132},
      // The product just below and just above 4, and the quotient just below
      // and just above 1: the last place of 64 bits halves across each.
      {1.2732393741607666f, 0x1.6c16be39c108ep-6},
      {1.2732396125793457f, 0x1.6c16c2b192b17p-6},
      {57.2957763671875f, 0x1.fffffe285bf09p-1},
      {57.295780181884766f, 0x1.0000003222627p+0},
  };
  for (const ConversionCase& c : cases) ExpectConversion(c.degrees, c.radians);
}

TEST(DegreesToRadiansTest, SubnormalAngles) {
  const ConversionCase cases[] = {
      {exact::FloatFromBits(0x00000001), 0x1.1df46a2529d39p-155},
      {exact::FloatFromBits(0x007FFFFF), 0x1.1df467e940ff4p-132},
      {exact::FloatFromBits(0x80000001), -0x1.1df46a2529d39p-155},
  };
  for (const ConversionCase& c : cases) ExpectConversion(c.degrees, c.radians);
}

TEST(DegreesToRadiansTest, ZerosInfinitiesAndNaNs) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(exact::BitsOf(DegreesToRadians(0.0f)), exact::BitsOf(0.0));
  EXPECT_EQ(exact::BitsOf(DegreesToRadians(-0.0f)), exact::BitsOf(-0.0));
  EXPECT_EQ(DegreesToRadians(inf), std::numeric_limits<double>::infinity());
  EXPECT_EQ(DegreesToRadians(-inf), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(DegreesToRadians(nan)));
  EXPECT_TRUE(std::signbit(DegreesToRadians(-nan)));
  // Sign and payload kept, and a signalling NaN made quiet, on every machine
  // (RISC-V's own conversion gives one canonical NaN for all of them).
  const std::pair<std::uint32_t, std::uint64_t> nans[] = {
      {0x7FC00000, 0x7FF8000000000000}, {0xFFC00000, 0xFFF8000000000000},
      {0xFFC00001, 0xFFF8000020000000}, {0x7FFFFFFF, 0x7FFFFFFFE0000000},
      {0x7F800001, 0x7FF8000020000000}, {0xFFA00000, 0xFFFC000000000000},
  };
  for (const auto& [float_bits, double_bits] : nans) {
    EXPECT_EQ(exact::BitsOf(DegreesToRadians(exact::FloatFromBits(float_bits))),
              double_bits)
        << std::hex << float_bits;
  }
}

// The patterns every float sample should hold besides random ones: zeros,
// the subnormal and normal boundaries, whole angles, infinities and NaNs.
std::vector<std::uint32_t> EdgePatterns() {
  std::vector<std::uint32_t> patterns = {
      0x00000000, 0x00000001, 0x00000002, 0x007FFFFF, 0x00800000,
      0x00800001, 0x3F7FFFFF, 0x3F800000, 0x3F800001, 0x7F7FFFFF,
      0x7F800000, 0x7F800001, 0x7FC00000, 0x7FFFFFFF};
  // The loop stops before exponent field 0xFF, which holds the infinities and NaNs listed above.
  // Field 127 gives 0x3F800000, which is 1, and 0x3FFFFFFF, just below 2.
  for (std::uint32_t exponent = 0; exponent < 0xFF; ++exponent) {
    patterns.push_back(exponent << 23);             // powers of two
    patterns.push_back(exponent << 23 | 0x7FFFFF);  // just below the next
  }
  for (int degrees = -1080; degrees <= 1080; ++degrees) {
    patterns.push_back(exact::FloatBitsOf(static_cast<float>(degrees)));
  }
  // The size is taken before the loop because push_back grows the vector; testing against
  // patterns.size() would never end. The negative whole angles are already in this count, so
  // flipping them yields duplicates.
  const std::size_t positive = patterns.size();
  for (std::size_t i = 0; i < positive; ++i) {
    patterns.push_back(patterns[i] ^ 0x80000000);
  }
  return patterns;
}

// The fast path against the exact one, on every platform: it must decide
// every finite nonzero angle (no float is known not to be decided) and give
// the same bits.
void ExpectPathsAgree(std::uint32_t bits) {
  const float degrees = exact::FloatFromBits(bits);
  if (degrees == 0 || exact::IsFloatInfOrNan(degrees)) return;
  double fast = 0;
  ASSERT_TRUE(DegreesToRadiansFast(degrees, fast))
      << std::hex << "float bits 0x" << bits;
  ASSERT_EQ(exact::BitsOf(fast), exact::BitsOf(DegreesToRadiansExact(degrees)))
      << std::hex << "float bits 0x" << bits;
}

TEST(DegreesToRadiansTest, FastPathAgreesWithExactPath) {
  for (std::uint32_t bits : EdgePatterns()) ExpectPathsAgree(bits);
  std::mt19937 random(20240602);  // fixed, so that a failure repeats
  constexpr int kSamples = 1 << 21;
  for (int i = 0; i < kSamples; ++i) ExpectPathsAgree(random());
}

#if TAVIMOR_HAVE_X87_LONG_DOUBLE

// Comparing bits makes the sign of zero and the payload of a NaN count. A failed ASSERT_EQ returns
// from this helper only, so the calling loop goes on to the next pattern.
void ExpectSameAsX87(std::uint32_t bits) {
  const float degrees = exact::FloatFromBits(bits);
  ASSERT_EQ(exact::BitsOf(DegreesToRadians(degrees)),
            exact::BitsOf(X87DegreesToRadians(degrees)))
      << std::hex << "float bits 0x" << bits;
}

TEST(DegreesToRadiansTest, SameAsX87LongDoubleAtTheEdges) {
  for (std::uint32_t bits : EdgePatterns()) ExpectSameAsX87(bits);
}

TEST(DegreesToRadiansTest, SameAsX87LongDoubleForRandomFloats) {
  std::mt19937 random(20240601);  // fixed, so that a failure repeats
  // 2^21 is 2097152 patterns, each a 32-bit output of the generator, so NaNs and infinities can
  // turn up too.
  constexpr int kSamples = 1 << 21;
  for (int i = 0; i < kSamples; ++i) ExpectSameAsX87(random());
}

#endif  // TAVIMOR_HAVE_X87_LONG_DOUBLE

struct GuardCase {
  float degrees;
  bool refused;
};

TEST(IsOddMultipleOfRightAngleTest, EveryOddMultipleOf90AndNothingElse) {
  const float inf = std::numeric_limits<float>::infinity();
  // 33554430 is 16777215 * 2, and 16777215 is both 2^24 - 1, the largest 24-bit significand, and
  // 45 * 372827. 180 fails because it is 45 * 2^2, and 45 because its power of two is 2^0.
  const GuardCase cases[] = {
      {90.0f, true},        {270.0f, true},
      {-90.0f, true},       {-270.0f, true},
      {450.0f, true},       {-450.0f, true},
      {16777170.0f, true},  {-33554430.0f, true},  // the largest in float
      {90.5f, false},       {89.99999f, false},
      {180.0f, false},      {0.0f, false},
      {-0.0f, false},       {360.0f, false},
      {45.0f, false},       {1e30f, false},
      {16777216.0f, false}, {inf, false},
      {-inf, false},        {std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const GuardCase& c : cases) {
    EXPECT_EQ(IsOddMultipleOfRightAngle(c.degrees), c.refused) << c.degrees;
  }
}

// The remainder's definition, exact in float arithmetic, against ours: on
// random patterns, and on every odd multiple of 90 below 2^26 that a float
// holds, with its neighbours.
TEST(IsOddMultipleOfRightAngleTest, AgreesWithTheRemainderBy180) {
  // std::fmod keeps the sign of the dividend, so -270 leaves -90 and both signs must be accepted.
  // For an infinity or a NaN it gives NaN, which equals neither.
  const auto by_remainder = [](float degrees) {
    const float remainder = std::fmod(degrees, 180.0f);
    return remainder == 90.0f || remainder == -90.0f;
  };
  std::mt19937 random(90);
  for (int i = 0; i < (1 << 22); ++i) {
    const float degrees =
        exact::FloatFromBits(static_cast<std::uint32_t>(random()));
    ASSERT_EQ(IsOddMultipleOfRightAngle(degrees), by_remainder(degrees))
        << degrees;
  }
  for (std::int64_t multiple = 90; multiple < (std::int64_t{1} << 26);
       multiple += 180) {
    // From 2^25 on, floats are 4 apart while odd multiples of 90 leave 2 on division by 4, so the
    // cast rounds to a neighbour and both sides must answer false.
    const float degrees = static_cast<float>(multiple);
    for (const float near : {std::nextafter(degrees, 0.0f), degrees,
                             std::nextafter(degrees, 1e30f), -degrees}) {
      ASSERT_EQ(IsOddMultipleOfRightAngle(near), by_remainder(near)) << near;
    }
  }
}

}  // namespace

}  // namespace operations
