// SPDX-License-Identifier: MIT
// Our results over the digest's sample hash to MPFR's digest: run on every
// build, under wine too, it shows that each platform gives the correctly
// rounded results bit for bit, every one decided before its last level ran
// out of precision.
#include <gtest/gtest.h>

#include "elementary/undecided.h"
#include "tests/support/result_digest.h"

namespace elementary {
namespace {

TEST(ResultDigest, OursIsTheCorrectlyRoundedDigest) {
  EXPECT_EQ(CheckDigest("ours", kOurFunctions, nullptr), 0);
  EXPECT_EQ(UndecidedCount(), 0u);
}

}  // namespace
}  // namespace elementary
