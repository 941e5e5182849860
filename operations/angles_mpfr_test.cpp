// SPDX-License-Identifier: MIT
// The trigonometric functions of the angles the degree operations pass on,
// against MPFR's correctly rounded values, bit for bit; and the committed
// digest of every function's results, radians and degrees, is MPFR's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "elementary/trigonometric_accurate.h"
#include "elementary/undecided.h"
#include "exact/bits.h"
#include "operations/degrees.h"
#include "tests/support/mpfr_comparison.h"
#include "tests/support/mpfr_reference.h"
#include "tests/support/result_digest.h"
#include "tests/support/tested_functions.h"

namespace elementary {
namespace {

bool TakesAngles(const NamedFunction& function) {
  return function.takes_angles;
}

// The committed digest is MPFR's: the digest test of our functions, on every
// platform, then compares them with the correctly rounded values.
TEST(AnglesVsMpfrTest, MpfrGivesTheCommittedDigest) {
  EXPECT_EQ(CheckDigest("MPFR", reference::kReferenceFunctions,
                        reference::ReleaseThreadCaches),
            0);
}

TEST(AnglesVsMpfrTest, DegreeConvertedRandomAngles) {
  std::vector<double> angles = RandomFloatPatterns();
  for (double& angle : angles) {
    angle = operations::DegreesToRadians(static_cast<float>(angle));
  }
  ExpectSameAsReference(angles, TakesAngles);
}

// The angles the degree conversion makes of the multiples of 45 degrees and
// of their float neighbours.
TEST(AnglesVsMpfrTest, NextToMultiplesOf45Degrees) {
  std::vector<double> angles;
  for (int k = 1; k <= 1 << 14; ++k) {
    for (int step = -2; step <= 2; ++step) {
      const float degrees = NextFloat(static_cast<float>(45 * k), step);
      angles.push_back(operations::DegreesToRadians(degrees));
      angles.push_back(operations::DegreesToRadians(-degrees));
    }
  }
  ExpectSameAsReference(angles, TakesAngles);
}

// The accurate path alone, on degree-converted angles.
TEST(AnglesVsMpfrTest, AccuratePathOfDegreeConvertedAngles) {
  ExpectAccuratePathMatchesMpfrOnSample(0x7219A2, operations::DegreesToRadians);
}

}  // namespace
}  // namespace elementary
