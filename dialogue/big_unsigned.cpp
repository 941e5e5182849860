// SPDX-License-Identifier: MIT
#include "dialogue/big_unsigned.h"

namespace {

// Drops the zero limbs at the top.
void Trim(BigUnsigned& big) {
  while (big.size > 0 && big.limb[big.size - 1] == 0) --big.size;
}

// Bit `index` of big.
bool Bit(const BigUnsigned& big, std::size_t index) {
  const std::size_t limb = index / 32;
  // Bits past the top limb read as 0, so an index beyond the number is allowed.
  return limb < big.size && ((big.limb[limb] >> (index % 32)) & 1) != 0;
}

// Whether any of the bits below `index` is set.
bool AnyBitBelow(const BigUnsigned& big, std::size_t index) {
  const std::size_t whole = index / 32;
  for (std::size_t i = 0; i < whole && i < big.size; ++i) {
    if (big.limb[i] != 0) return true;
  }
  // With index % 32 == 0 the mask is 0 and the limb at `whole` adds nothing.
  const std::uint32_t mask = (std::uint32_t{1} << (index % 32)) - 1;
  return whole < big.size && (big.limb[whole] & mask) != 0;
}

}  // namespace

BigUnsigned BigOf(std::uint64_t value) {
  BigUnsigned big{};
  big.limb[0] = static_cast<std::uint32_t>(value);
  big.limb[1] = static_cast<std::uint32_t>(value >> 32);
  big.size = 2;
  Trim(big);
  return big;
}

void MultiplyAdd(BigUnsigned& big, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::size_t i = 0; i < big.size; ++i) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
    const std::uint64_t product = std::uint64_t{big.limb[i]} * factor + carry;
    big.limb[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  // The carry takes a new limb, so the result must fit kBigLimbs. For an empty big the loop is
  // skipped and the addend alone becomes limb 0.
  if (carry != 0) big.limb[big.size++] = static_cast<std::uint32_t>(carry);
  Trim(big);
}

void MultiplyByPowerOf5(BigUnsigned& big, std::int64_t power) {
  constexpr std::uint32_t k5To13 = 1220703125;  // the largest below 2^32
  // Power 30 multiplies by 5^13 twice, then by 5^4 = 625; the rest is at most 5^12, which fits 32
  // bits.
  for (; power >= 13; power -= 13) MultiplyAdd(big, k5To13, 0);
  std::uint32_t rest = 1;
  for (; power > 0; --power) rest *= 5;
  MultiplyAdd(big, rest, 0);
}

void ShiftLeft(BigUnsigned& big, std::size_t bits) {
  if (big.size == 0) return;
  const std::size_t limbs = bits / 32;
  const unsigned shift = static_cast<unsigned>(bits % 32);
  std::size_t size = big.size + limbs;
  // A zero shift goes its own way because shifting a 32-bit limb by 32 is undefined.
  if (shift != 0) {
    // The loop ORs into this limb, which may hold an old value.
    big.limb[size] = 0;
    // From the top down, so that no limb is overwritten before it is read.
    for (std::size_t i = big.size; i-- > 0;) {
      big.limb[i + limbs + 1] |= big.limb[i] >> (32 - shift);
      big.limb[i + limbs] = big.limb[i] << shift;
    }
    if (big.limb[size] != 0) ++size;
  } else {
    for (std::size_t i = big.size; i-- > 0;) big.limb[i + limbs] = big.limb[i];
  }
  for (std::size_t i = 0; i < limbs; ++i) big.limb[i] = 0;
  big.size = size;
}

void ShiftRightRounded(BigUnsigned& big, std::size_t bits) {
  // Both rounding facts are taken before the loop overwrites the low limbs.
  const bool half = Bit(big, bits - 1);
  const bool above_half = half && AnyBitBelow(big, bits - 1);
  const std::size_t limbs = bits / 32;
  const unsigned shift = static_cast<unsigned>(bits % 32);
  std::size_t size = 0;
  for (std::size_t i = limbs; i < big.size; ++i) {
    std::uint32_t limb = big.limb[i] >> shift;
    if (shift != 0 && i + 1 < big.size) {
      limb |= big.limb[i + 1] << (32 - shift);
    }
    big.limb[size++] = limb;
  }
  big.size = size;
  Trim(big);
  // A tie rounds up only from an odd quotient: 6 / 4 = 1.5 gives 2, while 10 / 4 = 2.5 stays 2.
  if (half && (above_half || (big.size > 0 && (big.limb[0] & 1) != 0))) {
    MultiplyAdd(big, 1, 1);
  }
}

std::uint32_t Divide(BigUnsigned& big, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = big.size; i-- > 0;) {
    // The remainder is below the divisor, so each quotient digit fits one limb.
    const std::uint64_t part = remainder << 32 | big.limb[i];
    big.limb[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  Trim(big);
  return static_cast<std::uint32_t>(remainder);
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
  // Comparing sizes first relies on the top limb being nonzero.
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  for (std::size_t i = a.size; i-- > 0;) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  }
  return 0;
}
