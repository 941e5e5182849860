// SPDX-License-Identifier: MIT
#include "elementary/slow_paths.h"

#include <gtest/gtest.h>

#include "exact/bits.h"

// The fixed-point slow paths on their own, on arguments the fast paths would
// decide: they must give the correctly rounded value for any argument of
// their domain, on every platform (the expected values come from mpmath at
// 400 bits, rounded once).
namespace elementary {
namespace {

TEST(SlowExp, CorrectlyRoundedOverTheRange) {
  struct Case {
    double x;
    double expected;
  };
  const Case cases[] = {
      {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},
      {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},
      {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0},
      {0x1.5e40000000000p+9, 0x1.8625c7d4f56c2p+1010},
      {-0x1.5e40000000000p+9, 0x1.4ff475c68ca02p-1011},
      {-0x1.6240000000000p+9, 0x0.e6cf6d08897acp-1022},  // subnormal
      {-0x1.7200000000000p+9, 0x0.0000000000055p-1022},
      {-0x1.748cccccccccdp+9, 0x0.0000000000001p-1022},
      {0x1.62e3d70a3d70ap+9, 0x1.fe9ce5c4c52b4p+1023},
      {0x1.0000000000000p-53, 0x1.0000000000001p+0},  // next to a midpoint
      {-0x1.0000000000000p-54, 0x1.0000000000000p+0},
      {0x1.b7cdfd9d7bdbbp-34, 0x1.000000006df38p+0},
      {0x1.d99999999999ap+1, 0x1.4394144eeec81p+5},
      {-0x1.3333333333333p-2, 0x1.7b4c869c37c05p-1},
      {0x1.62ccccccccccdp+6, 0x1.f4705bbffae5cp+127},
      {-0x1.0000000000000p-60, 0x1.0000000000000p+0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exact::BitsOf(SlowExp(c.x)), exact::BitsOf(c.expected)) << c.x;
  }
}

TEST(SlowLog, CorrectlyRoundedNaturalAndDecimal) {
  struct Case {
    double x;
    double log;
    double log10;
  };
  const Case cases[] = {
      {0x1.0000000000000p+1, 0x1.62e42fefa39efp-1, 0x1.34413509f79ffp-2},
      {0x1.0000000000000p-1, -0x1.62e42fefa39efp-1, -0x1.34413509f79ffp-2},
      // Next to 1, where the result is as small as it gets.
      {0x1.0000000000001p+0, 0x1.fffffffffffffp-53, 0x1.bcb7b1526e50dp-54},
      {0x1.fffffffffffffp-1, -0x1.0000000000000p-53, -0x1.bcb7b1526e50fp-55},
      {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9, -0x1.434e6420f4374p+8},
      {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9, 0x1.34413509f79ffp+8},
      {0x1.4000000000000p+3, 0x1.26bb1bbb55516p+1, 0x1.0000000000000p+0},
      {0x1.0f0cf064dd592p+73, 0x1.95414621954fep+5, 0x1.6000000000000p+4},
      {0x1.999999999999ap-4, -0x1.26bb1bbb55515p+1, -0x1.0000000000000p+0},
      {0x1.8000000000000p+1, 0x1.193ea7aad030bp+0, 0x1.e8927964fd5fdp-2},
      {0x0.012688b70e62bp-1022, -0x1.64e69394d9508p+9, -0x1.3600000000000p+8},
      {0x1.edd2f1a9fbe77p+6, 0x1.343774f3e2362p+2, 0x1.0bb6abfc968efp+1},
      {0x1.6666666666666p-1, -0x1.6d3c324e13f50p-2, -0x1.3d3d3d21ccf04p-3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exact::BitsOf(SlowLog(c.x, false)), exact::BitsOf(c.log)) << c.x;
    EXPECT_EQ(exact::BitsOf(SlowLog(c.x, true)), exact::BitsOf(c.log10)) << c.x;
  }
}

}  // namespace
}  // namespace elementary
