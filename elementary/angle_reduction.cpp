// SPDX-License-Identifier: MIT
#include "elementary/angle_reduction.h"

#include "elementary/bits.h"

namespace elementary {

const std::uint32_t kTwoOverPiBits[kTwoOverPiWords] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041,
    0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C,
    0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D,
    0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
    0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D, 0xA9E39161, 0x5EE61B08,
    0x6599855F, 0x14A06840, 0x8DFFD880, 0x4D732731, 0x06061556, 0xCA73A8C9,
    0x60E27BC0, 0x8C6B47C4, 0x19C367CD, 0xDCE8092A, 0x8359C476, 0x8B961CA6,
    0xDDAF44D1, 0x5719053E, 0xA5FF0705, 0x3F7E33E8, 0x32C2DE4F, 0x98327DBB,
};

const std::uint32_t kHalfPiFractionBits[kHalfPiWords] = {
    0x921FB544, 0x42D18469, 0x898CC517, 0x01B839A2, 0x52049C11, 0x14CF98E8,
    0x04177D4C, 0x76273644, 0xA29410F3, 0x1C6809BB, 0xDF2A3367, 0x9A748636,
    0x605614DB, 0xE4BE286E, 0x9FC26ADA, 0xDAA3848B, 0xC90B6AEC, 0xC4BCFD8D,
    0xE89885D3, 0x4C6FDAD6, 0x17FEB96D, 0xE80D6FDB, 0xDC70D7F6, 0xB5133F4B,
    0x5D3E4822, 0xF8963FCC, 0x9250CCA3, 0xD9C8B67B, 0x8400F971, 0x42C77E0B,
    0x31B4906C, 0x38ABA734,
};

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
