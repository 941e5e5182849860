// SPDX-License-Identifier: MIT
// Nonnegative whole numbers of a fixed size on the stack, for the exact
// conversions between decimal and binary numbers: 32-bit limbs, 64-bit
// products, no allocation.
#ifndef TAVIMOR_DIALOGUE_BIG_UNSIGNED_H_
#define TAVIMOR_DIALOGUE_BIG_UNSIGNED_H_

#include <cstddef>
#include <cstdint>

/// The limbs of a BigUnsigned: 1280 bits. The conversions form at most a
/// double's significand times 5^32 times 2^1003 (below 2^1131), or a float
/// midpoint times 5^302 times 2^405 (below 2^1132), and a shift needs one
/// limb more.
inline constexpr std::size_t kBigLimbs = 40;

struct BigUnsigned {
  std::uint32_t limb[kBigLimbs];  // least significant first
  std::size_t size;  // limbs in use; the highest is nonzero, or size is 0
};

/// The number `value`.
BigUnsigned BigOf(std::uint64_t value);

/// big = big * factor + addend.
void MultiplyAdd(BigUnsigned& big, std::uint32_t factor, std::uint32_t addend);

/// big = big * 5^power (power >= 0).
void MultiplyByPowerOf5(BigUnsigned& big, std::int64_t power);

/// big = big * 2^bits.
void ShiftLeft(BigUnsigned& big, std::size_t bits);

/// big = big / 2^bits (bits >= 1) rounded to nearest, ties to even.
void ShiftRightRounded(BigUnsigned& big, std::size_t bits);

/// big = big / divisor (nonzero), rounded down; returns the remainder.
std::uint32_t Divide(BigUnsigned& big, std::uint32_t divisor);

/// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const BigUnsigned& a, const BigUnsigned& b);

#endif  // TAVIMOR_DIALOGUE_BIG_UNSIGNED_H_
