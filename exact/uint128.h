// SPDX-License-Identifier: MIT
// Unsigned 128-bit numbers as two 64-bit halves, and the full product of two
// 64-bit numbers: with the compiler's 128-bit type where it has one, and from
// 32-bit halves on targets without it (i686), written once here.
#ifndef TAVIMOR_EXACT_UINT128_H_
#define TAVIMOR_EXACT_UINT128_H_

#include <cstdint>

#include "exact/highest_bit.h"

namespace exact {

// high * 2^64 + low.
struct Uint128 {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b exactly, from four products of 32-bit halves: the product on targets
// without a 128-bit type, and defined everywhere so it can be checked there.
inline Uint128 MultiplyByHalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t low_low = (a & kLow32) * (b & kLow32);
  const std::uint64_t low_high = (a & kLow32) * (b >> 32);
  const std::uint64_t high_low = (a >> 32) * (b & kLow32);
  const std::uint64_t high_high = (a >> 32) * (b >> 32);
  const std::uint64_t middle =
      (low_low >> 32) + (low_high & kLow32) + (high_low & kLow32);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (low_low & kLow32) | (middle << 32)};
}

// a * b exactly: with the compiler's 128-bit type where it has one.
inline Uint128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Native = unsigned __int128;
  const Native product = static_cast<Native>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64),
          static_cast<std::uint64_t>(product)};
#else
  return MultiplyByHalves(a, b);
#endif
}

// The 64 bits of n from bit `position` up (any position: bits outside the
// 128 read as zero).
inline std::uint64_t BitsFrom(const Uint128& n, int position) {
  // The common case first; n.high << 1 << (63 - position) is 0 at position 0
  // without an undefined shift by 64.
  if (position >= 0 && position < 64) {
    return (n.low >> position) | (n.high << 1 << (63 - position));
  }
  if (position <= -64 || position >= 128) return 0;
  if (position < 0) return n.low << -position;
  return n.high >> (position - 64);
}

// True when a bit of n below `position` is set.
inline bool AnyBitBelow(const Uint128& n, int position) {
  if (position > 0 && position < 64) return (n.low << (64 - position)) != 0;
  if (position <= 0) return false;
  if (position >= 128) return (n.high | n.low) != 0;
  return n.low != 0 ||
         (n.high << 1 << (127 - position)) != 0;  // position 64 to 127
}

// The position of the highest set bit of n, -1 for zero.
inline int HighestSetBit(const Uint128& n) {
  return n.high != 0 ? 64 + HighestSetBit(n.high) : HighestSetBit(n.low);
}

}  // namespace exact

#endif  // TAVIMOR_EXACT_UINT128_H_
