// SPDX-License-Identifier: MIT
// The three bit queries of an exact wide value (BitsFrom, AnyBitBelow and
// HighestSetBit) against the value read one bit at a time: the reference
// the tests of each kind of value share.
#ifndef TAVIMOR_TESTS_SUPPORT_BIT_QUERIES_H_
#define TAVIMOR_TESTS_SUPPORT_BIT_QUERIES_H_

#include <gtest/gtest.h>

#include <cstdint>

namespace exact {

// Checks the queries of `value`, whose bits are bit_at(0) to
// bit_at(width - 1) (bit_at is false outside them), at every position from
// `first` (at most 0) to `last`.
template <typename Value, typename BitAt>
void ExpectBitQueriesMatchTheBits(const Value& value, int width, BitAt bit_at,
                                  int first, int last) {
  int highest = -1;
  for (int k = 0; k < width; ++k) {
    if (bit_at(k)) highest = k;
  }
  EXPECT_EQ(HighestSetBit(value), highest);
  bool any_below = false;
  for (int position = first; position <= last; ++position) {
    std::uint64_t expected = 0;
    for (int k = 0; k < 64; ++k) {
      if (bit_at(position + k)) expected |= std::uint64_t{1} << k;
    }
    ASSERT_EQ(BitsFrom(value, position), expected)
        << "position " << position << ", " << width << " bits";
    ASSERT_EQ(AnyBitBelow(value, position), any_below)
        << "position " << position << ", " << width << " bits";
    any_below = any_below || bit_at(position);
  }
}

}  // namespace exact

#endif  // TAVIMOR_TESTS_SUPPORT_BIT_QUERIES_H_
