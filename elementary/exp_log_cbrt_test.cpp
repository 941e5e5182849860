// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "elementary/cube_root_decision.h"
#include "elementary/elementary.h"
#include "exact/bits.h"

// Special values and exact cases of Exp, Log, Log10 and Cbrt, bit for bit.
// The comparison with MPFR over many arguments is elsewhere; these rows hold
// what must hold on every platform, the cross builds included.
namespace elementary {
namespace {

const double kInf = exact::FromBits(0x7FF0000000000000);
const double kNan = exact::FromBits(0x7FF8000000000000);
const double kLeastSubnormal = 0x1p-1074;
const double kMax = 0x1.fffffffffffffp1023;

struct Row {
  double x;
  double expected;
};

// Checks each row bit for bit (so the signs of zeros and NaNs count).
void ExpectRows(double (*f)(double), const char* name,
                std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    EXPECT_EQ(exact::BitsOf(f(row.x)), exact::BitsOf(row.expected))
        << name << "(" << row.x << ") = " << f(row.x) << ", expected "
        << row.expected;
  }
}

TEST(Exp, SpecialValuesOverflowAndUnderflow) {
  ExpectRows(Exp, "exp",
             {
                 {0.0, 1.0},
                 {-0.0, 1.0},
                 {kInf, kInf},
                 {-kInf, 0.0},
                 {1.0, 0x1.5bf0a8b145769p+1},
                 {709.78, 0x1.fe9ce5c4c52b4p+1023},
                 {709.79, kInf},
                 {710.0, kInf},
                 {kMax, kInf},
                 {-708.5, 0x0.e6cf6d08897acp-1022},  // subnormal
                 {-740.0, 85 * kLeastSubnormal},     // 84.78 of it
                 {-745.1, kLeastSubnormal},          // 0.517 of it
                 {-745.2, 0.0},
                 {-kMax, 0.0},
                 {1e-300, 1.0},
                 {-1e-300, 1.0},
                 // exp(2^-53) = 1 + 2^-53 + 2^-107: just above a midpoint.
                 {0x1p-53, 1 + 0x1p-52},
                 // exp(-2^-54) = 1 - 2^-54 + 2^-109: just above the midpoint
                 // below 1.
                 {-0x1p-54, 1.0},
                 {-0x1.0000000000001p-54, 1 - 0x1p-53},
             });
  EXPECT_TRUE(exact::IsNan(Exp(kNan)));
  EXPECT_TRUE(exact::IsNan(Exp(-kNan)));
}

// Floats whose exponential lies so close to a midpoint between two doubles
// that the fast path's rounding test cannot decide (found by comparing every
// eighth float with MPFR): the slow path settles them.
TEST(Exp, FloatsTheFastPathLeavesUndecided) {
  ExpectRows(Exp, "exp",
             {
                 {0x1.0000000000000p-53, 0x1.0000000000001p+0},
                 {0x1.8000000000000p-52, 0x1.0000000000002p+0},
                 {0x1.0a30f00000000p-7, 0x1.02168cf3fe144p+0},
                 {0x1.428fb00000000p+1, 0x1.8db814dadae9bp+3},
                 {0x1.8dc7300000000p+2, 0x1.f456584871ad4p+8},
                 {0x1.dde3700000000p-3, 0x1.4347e4cba652dp+0},
                 {0x1.35d2800000000p-3, 0x1.29cf86170579cp+0},
                 {0x1.6004800000000p-3, 0x1.300297f747122p+0},
                 {0x1.93b3d00000000p-2, 0x1.7bb6c1d8e1a10p+0},
                 {-0x1.0000000000000p-54, 0x1.0000000000000p+0},
                 {-0x1.8000000000000p-53, 0x1.fffffffffffffp-1},
                 {-0x1.4000000000000p-52, 0x1.ffffffffffffep-1},
                 {-0x1.c000000000000p-52, 0x1.ffffffffffffdp-1},
                 {-0x1.8327c00000000p-8, 0x1.fcfbf8da7bb8ep-1},
                 {-0x1.275d900000000p-2, 0x1.7fb53daf27d2dp-1},
                 {-0x1.f1b0c00000000p-4, 0x1.c56b7109f768bp-1},
                 {-0x1.37d4400000000p-1, 0x1.1676669832bcbp-1},
                 {-0x1.09f8b00000000p-2, 0x1.8ae1c86519babp-1},
                 {-0x1.e92ca00000000p-9, 0x1.fe17bcc4868e8p-1},
                 {-0x1.4129100000000p+3, 0x1.6f478153caedbp-15},
                 {-0x1.f83bb00000000p+4, 0x1.72b189f88cdefp-46},
                 {-0x1.71fc500000000p-9, 0x1.fe8e893e284c9p-1},
                 {-0x1.907ae00000000p-5, 0x1.e7926c92d80e0p-1},
                 {-0x1.7e1e000000000p-8, 0x1.fd05fd422c7b2p-1},
                 {-0x1.c1f0000000000p-6, 0x1.f22179b3c9e20p-1},
                 {-0x1.9d5c000000000p-4, 0x1.ceda0c4d36839p-1},
                 {-0x1.1c31700000000p+8, 0x1.fe954685214b1p-411},
                 {-0x1.8e79000000000p+1, 0x1.6c407dedace6ap-5},
                 {-0x1.34b6f00000000p+9, 0x1.2de7f76956522p-891},
                 {-0x1.f47c800000000p+7, 0x1.f75a803bbe698p-362},
             });
}

TEST(Log, SpecialValuesAndDomainErrors) {
  ExpectRows(Log, "log",
             {
                 {1.0, 0.0},
                 {0.0, -kInf},
                 {-0.0, -kInf},
                 {kInf, kInf},
                 {2.0, 0x1.62e42fefa39efp-1},
                 {kLeastSubnormal, -0x1.74385446d71c3p+9},
                 {kMax, 0x1.62e42fefa39efp+9},
             });
  // Domain errors give the default NaN, 0xFFF8000000000000.
  for (double x : {-1.0, -kLeastSubnormal, -kInf, -kMax}) {
    EXPECT_EQ(exact::BitsOf(Log(x)), exact::kDefaultNanBits) << x;
    EXPECT_EQ(exact::BitsOf(Log10(x)), exact::kDefaultNanBits) << x;
  }
  EXPECT_TRUE(exact::IsNan(Log(kNan)));
  EXPECT_TRUE(exact::IsNan(Log10(kNan)));
}

TEST(Log10, ExactPowersOfTenAndSpecialValues) {
  double power = 1.0;
  for (int k = 0; k <= 22; ++k) {  // 10^22 is the last exact double power
    EXPECT_EQ(Log10(power), static_cast<double>(k)) << "10^" << k;
    power *= 10;
  }
  ExpectRows(Log10, "log10",
             {
                 {0.0, -kInf},
                 {-0.0, -kInf},
                 {kInf, kInf},
                 {0.1, -1.0},
                 {2.0, 0x1.34413509f79ffp-2},
             });
}

TEST(Cbrt, SignsZerosInfinitiesAndExactCubes) {
  ExpectRows(Cbrt, "cbrt",
             {
                 {0.0, 0.0},
                 {-0.0, -0.0},
                 {kInf, kInf},
                 {-kInf, -kInf},
                 {-8.0, -2.0},
                 {2.0, 0x1.428a2f98d728bp+0},
                 {kLeastSubnormal, 0x1p-358},
                 {-0x1.8c1eb6p118, -0x1.750f676c2326fp+39},
             });
  EXPECT_TRUE(exact::IsNan(Cbrt(kNan)));
  // Every cube of an integer up to 2^17 is exact, and so is its root; the
  // same with a power-of-two scale, subnormal cubes included.
  for (std::int64_t k = 1; k <= (1 << 17); k += (k < 300 ? 1 : 97)) {
    const double cube = static_cast<double>(k * k * k);
    ASSERT_EQ(Cbrt(cube), static_cast<double>(k)) << k;
    ASSERT_EQ(Cbrt(-cube), -static_cast<double>(k)) << k;
    ASSERT_EQ(Cbrt(exact::ScaleByPowerOfTwo(cube, -1074)), k * 0x1p-358) << k;
  }
}

// The exact decision behind Cbrt's rounding test, which random arguments
// almost never reach: from either neighbour of the correctly rounded root, on
// the side where the exact root lies, and from the root itself.
TEST(Cbrt, ExactDecisionNextToAMidpoint) {
  struct Case {
    double t;
    double root;     // correctly rounded cbrt(t)
    int exact_side;  // the exact root is above (1), below (-1) or equal (0)
  };
  const Case cases[] = {
      {0x1.0000000000000p+0, 0x1.0000000000000p+0, 0},
      {0x1.0000000000000p+1, 0x1.428a2f98d728bp+0, -1},
      {0x1.8000000000000p+1, 0x1.7137449123ef6p+0, 1},
      {0x1.4000000000000p+2, 0x1.b5c0fbcfec4d4p+0, -1},
      {0x1.e000000000000p+2, 0x1.f51a62037e955p+0, 1},
      {0x1.0000000000000p+3, 0x1.0000000000000p+1, 0},
      {0x1.000001ad7f29bp+0, 0x1.0000008f2a62fp+0, -1},
      {0x1.fffffffeed1f4p+2, 0x1.ffffffffa45fcp+0, -1},
  };
  for (const Case& c : cases) {
    const double tiny = c.root * 0x1p-80;
    const double up = exact::FromBits(exact::BitsOf(c.root) + 1);
    const double down = exact::FromBits(exact::BitsOf(c.root) - 1);
    EXPECT_EQ(RoundCubeRootNearMidpoint(c.t, {c.root, tiny}), c.root) << c.t;
    EXPECT_EQ(RoundCubeRootNearMidpoint(c.t, {c.root, -tiny}), c.root) << c.t;
    if (c.exact_side >= 0) {
      EXPECT_EQ(RoundCubeRootNearMidpoint(c.t, {up, -tiny}), c.root) << c.t;
    }
    if (c.exact_side <= 0) {
      EXPECT_EQ(RoundCubeRootNearMidpoint(c.t, {down, tiny}), c.root) << c.t;
    }
  }
}

}  // namespace
}  // namespace elementary
