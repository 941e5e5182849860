// SPDX-License-Identifier: MIT
// Sine, cosine and tangent: special values, the tiny arguments that round to
// x or 1, and a table of hard arguments with their correctly rounded values
// (computed once with MPFR), through the public functions and through the
// accurate path alone. Runs on every platform.
#include <gtest/gtest.h>

#include <cstdint>

#include "elementary/elementary.h"
#include "elementary/trigonometric_accurate.h"
#include "exact/bits.h"

namespace elementary {
namespace {

struct Row {
  double x;
  double sine;
  double cosine;
  double tangent;
};

// The arguments nearest the multiples of pi/2 among the floats above 1 and
// among the degree-converted angles (found by a scan of all of them), the
// doubles nearest pi/2's multiples in the whole range, the ends of the
// ranges, the thresholds of the tiny arguments and of the reductions,
// arguments whose rounding the fast path leaves to the accurate path, and the
// hardest roundings.
constexpr Row kHardArguments[] = {
    // Floats, remainder about 2^-30 to 2^-26 of a quarter turn.
    {0x1.f37c8ap+95, 0x1p+0, -0x1.bbdd52a58eafbp-30, -0x1.274c1bb79adb7p+29},
    {0x1.47d0fep+34, 0x1p+0, -0x1.149dafd6b8987p-29, -0x1.d9d74f4ae6373p+28},
    {0x1.f9cbe2p+7, 0x1p+0, -0x1.1fa3bb9a07e78p-28, -0x1.c7ae6e9c145b9p+27},
    {0x1.32ede2p+85, 0x1p+0, -0x1.bc77be4e3b96p-28, -0x1.26e583831de8fp+27},
    {0x1.628d4cp+40, -0x1p+0, -0x1.db49e303ea778p-28, 0x1.13c60339d184bp+27},
    {0x1.13093p+76, 0x1p+0, -0x1.f7e04be410e25p-28, -0x1.04209df30507p+27},
    {0x1.b08c4ap+111, -0x1p+0, -0x1.5f52ea84f120dp-27, 0x1.75148a5116512p+26},
    {0x1.fffffep+127, -0x1.0b33665089575p-1, 0x1.b4bf2c79bdfcep-1,
     -0x1.393d94b4988c2p-1},
    {0x1.921fb6p+0, 0x1.ffffffffffff7p-1, -0x1.777a5cf72ceccp-25,
     -0x1.5d14946dc9897p+24},
    // Degree-converted: 2610, 1.1523e7 (remainder 2^-62 and 2^-55), 90, 180,
    // 270, the largest float, 987654321.
    {0x1.6c6cbc45dc8dep+5, 0x1p+0, -0x1.6d61b58c99c43p-61,
     -0x1.66b9ebc4850c6p+60},
    {0x1.39c6fd67805a7p+18, -0x1p+0, -0x1.988efe18ff83fp-55,
     0x1.40d0d167bccd6p+54},
    {0x1.921fb54442d18p+0, 0x1p+0, 0x1.1a62633145c07p-54,
     0x1.d02967c31cdb5p+53},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1p+0,
     -0x1.1a62633145c07p-53},
    {0x1.2d97c7f3321d2p+2, -0x1p+0, -0x1.a79394c9e8a0ap-53,
     0x1.3570efd768923p+52},
    {0x1.1df4690735697p+122, 0x1.f11d64be623f6p-1, 0x1.ea3d0999614bp-3,
     0x1.03973fb9215aap+2},
    {0x1.07073c08e88bap+24, 0x1.fd31f95095a09p-1, -0x1.ac26096327913p-4,
     -0x1.3075acab996eep+3},
    // Doubles: the one nearest a multiple of pi/2, the largest.
    {0x1.6ac5b262ca1ffp+849, 0x1p+0, -0x1.14ae72e6ba22fp-61,
     -0x1.d9ba9a7975636p+60},
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1,
     -0x1.4530cfe729484p-8},
    // Tiny-argument thresholds, the first reduced argument, 2^20 and below.
    {0x1p-26, 0x1p-26, 0x1.fffffffffffffp-1, 0x1p-26},
    {0x1p-27, 0x1p-27, 0x1p+0, 0x1p-27},
    {0x1.fffffffffffffp-27, 0x1.fffffffffffffp-27, 0x1.fffffffffffffp-1,
     0x1p-26},
    {0x1.921fb54442d18p-8, 0x1.921f0fe670071p-8, 0x1.fffd8858e8a92p-1,
     0x1.9221000157a0fp-8},
    {0x1.3p-20, 0x1.2fffffffffb89p-20, 0x1.fffffffffe97p-1,
     0x1.30000000008eep-20},
    {0x1p+20, 0x1.526ccb2fc8656p-2, 0x1.e33ada92fe2aep-1, 0x1.6692e5779206fp-2},
    {0x1.fffffffffffffp+19, 0x1.526ccb2de52a8p-2, 0x1.e33ada9352c61p-1,
     0x1.6692e575533f1p-2},
    // Left to the accurate path by the fast one (for sin, cos, tan in turn:
    // a float, a tiny float, a degree-converted angle).
    {0x1.4ce85ap+1, 0x1.07915662602eap-1, -0x1.b6f2e4fa80669p-1,
     -0x1.336e74873e58bp-1},
    {0x1.71211ap-26, 0x1.71211ap-26, 0x1.ffffffffffffep-1,
     0x1.71211a0000001p-26},
    {0x1.33d247697106bp-6, 0x1.33cda49c9de6cp-6, 0x1.ffe8de0c5862dp-1,
     0x1.33db8d639ff99p-6},
    {0x1.90d27cp+0, 0x1.fffe4e4234d86p-1, 0x1.4d38e629fad73p-8,
     0x1.89578c4578128p+7},
    {0x1.6a09c4p-27, 0x1.6a09c4p-27, 0x1p+0, 0x1.6a09c4p-27},
    {0x1.b7c47292488fap-2, 0x1.aa5f91f297b2fp-2, 0x1.d1816de3dedecp-1,
     0x1.d4f590287ef3dp-2},
    {0x1.94b7cap+0, 0x1.fff94558366f4p-1, -0x1.4c08e97a5f1bdp-7,
     -0x1.8abbc812c8f3bp+6},
    {0x1.d10b7ep-27, 0x1.d10b7ep-27, 0x1.fffffffffffffp-1, 0x1.d10b7ep-27},
    {0x1.4b28d1faea5e1p-6, 0x1.4b230c433f0ep-6, 0x1.ffe53a1264893p-1,
     0x1.4b345df55ef97p-6},
    // The hardest roundings found by a scan of the fast path's estimates over
    // all floats and all degree-converted angles: the exact sine, cosine or
    // tangent lies within 2^-48 of a place or less of a midpoint between two
    // doubles (sin, sin, cos, cos, tan, tan of floats; then sin, cos, tan, tan
    // of converted angles).
    {0x1.aba766p-10, 0x1.aba75991846cp-10, 0x1.ffffd35982ea8p-1,
     0x1.aba77edcf91b8p-10},
    {0x1.ab7bbp+5, -0x1.cfeb5b99b1e56p-6, -0x1.ffcb71faa44e5p-1,
     0x1.d01aff13f20bdp-6},
    {0x1.a08226p+87, -0x1.fde344b1f44ebp-1, 0x1.73ac9d5132821p-4,
     -0x1.5f32b1361adfap+3},
    {0x1.5fe58p+108, -0x1.e7120d8a1a09ap-1, -0x1.3ba278fc760bp-2,
     0x1.8b0ba62bce433p+1},
    {0x1.8p-25, 0x1.7fffffffffffep-25, 0x1.ffffffffffff7p-1,
     0x1.8000000000005p-25},
    {0x1.85297cp+91, -0x1.fd2073bda721bp-1, 0x1.b15399886c814p-4,
     -0x1.2cc7f8075a55bp+3},
    {0x1.7fb2012b29ddbp-9, 0x1.7fb1dd4116176p-9, 0x1.ffff703a7fe95p-1,
     0x1.7fb248ff63916p-9},
    {0x1.b4591cd10ce4ep+52, -0x1.f903a5892ce85p-1, -0x1.5127cc2a9cfecp-3,
     0x1.7f7440940819dp+2},
    {0x1.67e57cdd4dc54p+16, -0x1.396f53352c401p-52, -0x1p+0,
     0x1.396f53352c401p-52},
    {0x1.2d97c7f3321d2p+3, 0x1.a79394c9e8a0ap-52, -0x1p+0,
     -0x1.a79394c9e8a0ap-52},
};

// Compares bit for bit, so that -0 and 0 differ.
void ExpectSameBits(double expected, double actual, const char* what,
                    double x) {
  EXPECT_EQ(exact::BitsOf(expected), exact::BitsOf(actual))
      << what << "(" << std::hexfloat << x << ") = " << actual << ", not "
      << expected;
}

// The sine, cosine and tangent of every hard argument and of its negative,
// by `evaluate` (a function and an argument), against the table.
template <typename Evaluate>
void ExpectHardArgumentsRounded(Evaluate evaluate) {
  for (const Row& row : kHardArguments) {
    for (const double sign : {1.0, -1.0}) {
      const double x = sign * row.x;
      ExpectSameBits(sign * row.sine, evaluate(Trigonometric::kSin, x), "sin",
                     x);
      ExpectSameBits(row.cosine, evaluate(Trigonometric::kCos, x), "cos", x);
      ExpectSameBits(sign * row.tangent, evaluate(Trigonometric::kTan, x),
                     "tan", x);
    }
  }
}

TEST(TrigonometricTest, HardArgumentsAreCorrectlyRounded) {
  ExpectHardArgumentsRounded([](Trigonometric function, double x) {
    switch (function) {
      case Trigonometric::kSin:
        return Sin(x);
      case Trigonometric::kCos:
        return Cos(x);
      case Trigonometric::kTan:
        break;
    }
    return Tan(x);
  });
}

TEST(TrigonometricTest, AccuratePathAloneGivesTheSameValues) {
  ExpectHardArgumentsRounded(Accurate);
}

TEST(TrigonometricTest, InfinitiesAndNansGiveTheDefaultNan) {
  const double kInfinity = exact::FromBits(0x7FF0000000000000);
  for (const double x :
       {kInfinity, -kInfinity, exact::FromBits(0x7FF8000000000000),
        exact::FromBits(0xFFF8000000000000),
        exact::FromBits(0x7FF0000000000001)}) {
    EXPECT_EQ(exact::BitsOf(Sin(x)), exact::kDefaultNanBits);
    EXPECT_EQ(exact::BitsOf(Cos(x)), exact::kDefaultNanBits);
    EXPECT_EQ(exact::BitsOf(Tan(x)), exact::kDefaultNanBits);
  }
}

TEST(TrigonometricTest, ZerosAndTinyArguments) {
  // sin and tan keep x (and the sign of zero), cos gives 1, down to the
  // least subnormal.
  for (const double x :
       {0.0, 0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-28, 0x1p-30}) {
    ExpectSameBits(x, Sin(x), "sin", x);
    ExpectSameBits(-x, Sin(-x), "sin", -x);
    ExpectSameBits(x, Tan(x), "tan", x);
    ExpectSameBits(-x, Tan(-x), "tan", -x);
    ExpectSameBits(1.0, Cos(x), "cos", x);
    ExpectSameBits(1.0, Cos(-x), "cos", -x);
  }
}

}  // namespace
}  // namespace elementary
