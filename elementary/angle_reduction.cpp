// SPDX-License-Identifier: MIT
#include "elementary/angle_reduction.h"

#include "elementary/bits.h"

namespace elementary {

namespace {

// Limb `index` of the product, zero outside it.
std::uint64_t LimbAt(const QuarterTurns& turns, int index) {
  return index >= 0 && index < turns.limb_count ? turns.limbs[index] : 0;
}

}  // namespace

void MultiplyByTwoOverPi(double magnitude, int words, QuarterTurns& turns) {
  const std::uint64_t significand = Significand(magnitude);
  const int exponent = BiasedExponent(magnitude) - 1075;
  // Table bit i weighs 2^(exponent - i) in the product: words holding only
  // bits i <= exponent - 2 add multiples of 4 and are skipped.
  const int first = exponent >= 34 ? (exponent - 2) / 32 : 0;
  const std::uint64_t low = significand & 0xFFFFFFFF;
  const std::uint64_t high = significand >> 32;
  turns.limb_count = words + 2;
  turns.point = 32 * (first + words) - exponent;
  std::uint64_t carry = 0;
  for (int k = 0; k < words; ++k) {
    const std::uint64_t t = kTwoOverPiBits[first + words - 1 - k] * low + carry;
    turns.limbs[k] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  turns.limbs[words] = static_cast<std::uint32_t>(carry);
  carry = 0;
  for (int k = 0; k < words; ++k) {
    const std::uint64_t t = kTwoOverPiBits[first + words - 1 - k] * high +
                            turns.limbs[k + 1] + carry;
    turns.limbs[k + 1] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  turns.limbs[words + 1] = static_cast<std::uint32_t>(carry);
}

std::uint64_t BitsAt(const QuarterTurns& turns, int position, int count) {
  const int limb = position >= 0 ? position / 32 : -((31 - position) / 32);
  const int shift = position - 32 * limb;
  const std::uint64_t low = LimbAt(turns, limb) | LimbAt(turns, limb + 1) << 32;
  std::uint64_t bits = low >> shift;
  if (shift != 0) bits |= LimbAt(turns, limb + 2) << (64 - shift);
  return count == 64 ? bits : bits & ((std::uint64_t{1} << count) - 1);
}

std::uint32_t RoundAt(QuarterTurns& turns, int position, int count,
                      bool& negative) {
  std::uint32_t whole =
      static_cast<std::uint32_t>(BitsAt(turns, position, count));
  negative = BitsAt(turns, position - 1, 1) != 0;
  if (negative) {
    whole = (whole + 1) & ((std::uint32_t{1} << count) - 1);
    // Two's complement of the whole product; only the bits below `position`
    // are kept.
    std::uint64_t borrow = 1;
    for (int k = 0; k < turns.limb_count; ++k) {
      const std::uint64_t t =
          static_cast<std::uint32_t>(~turns.limbs[k]) + borrow;
      turns.limbs[k] = static_cast<std::uint32_t>(t);
      borrow = t >> 32;
    }
  }
  for (int k = 0; k < turns.limb_count; ++k) {
    const int below = position - 32 * k;  // bits of limb k to keep
    if (below <= 0) {
      turns.limbs[k] = 0;
    } else if (below < 32) {
      turns.limbs[k] &= (std::uint32_t{1} << below) - 1;
    }
  }
  return whole;
}

int HighestSetBit(const QuarterTurns& turns) {
  for (int k = turns.limb_count - 1; k >= 0; --k) {
    if (turns.limbs[k] != 0) {
      int bit = 31;
      while ((turns.limbs[k] >> bit) == 0) --bit;
      return 32 * k + bit;
    }
  }
  return -1;
}

}  // namespace elementary
