// SPDX-License-Identifier: MIT
// Doubles from a small fixed pseudo-random sequence, the same on every
// platform: for tests that compare two exact computations on many operands.
#ifndef TAVIMOR_TESTS_SUPPORT_RANDOM_DOUBLES_H_
#define TAVIMOR_TESTS_SUPPORT_RANDOM_DOUBLES_H_

#include <cstdint>

#include "exact/bits.h"

namespace exact {

// The next number of a xorshift64* sequence.
inline std::uint64_t NextRandom(std::uint64_t& state) {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1DULL;
}

// A double with a random significand and sign and a binary exponent in
// [low, high].
inline double RandomDouble(std::uint64_t& state, int low, int high) {
  const std::uint64_t r = NextRandom(state);
  const int e =
      low + static_cast<int>(r % static_cast<std::uint64_t>(high - low + 1));
  const double m = FromBits((std::uint64_t{1023} << 52) |
                            (NextRandom(state) & kFractionMask));
  return ScaleByPowerOfTwo((r >> 40) & 1 ? -m : m, e);
}

}  // namespace exact

#endif  // TAVIMOR_TESTS_SUPPORT_RANDOM_DOUBLES_H_
