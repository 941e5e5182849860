// SPDX-License-Identifier: MIT
#include "exact/highest_bit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace exact {
namespace {

TEST(HighestSetBit, PositionOfTheTopBit) {
  struct Case {
    std::uint64_t value;
    int position;
  };
  const Case cases[] = {
      {0, -1},
      {1, 0},
      {2, 1},
      {3, 1},
      {0xFFFFFFFF, 31},
      {std::uint64_t{1} << 32, 32},
      {0x123456789ABCDEF, 56},
      {std::uint64_t{1} << 63, 63},
      {~std::uint64_t{0}, 63},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HighestSetBit(c.value), c.position) << c.value;
  }
  // Every single bit, and every bit with all those below it set.
  for (int k = 0; k < 64; ++k) {
    const std::uint64_t bit = std::uint64_t{1} << k;
    EXPECT_EQ(HighestSetBit(bit), k);
    EXPECT_EQ(HighestSetBit(bit | (bit - 1)), k);
  }
}

}  // namespace
}  // namespace exact
