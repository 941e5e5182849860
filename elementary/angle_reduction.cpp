// SPDX-License-Identifier: MIT
#include "elementary/angle_reduction.h"

#include "exact/bits.h"

namespace elementary {

const std::uint32_t kTwoOverPiBits[kTwoOverPiWords] = {
    0x98327DBB, 0x32C2DE4F, 0x3F7E33E8, 0xA5FF0705, 0x5719053E, 0xDDAF44D1,
    0x8B961CA6, 0x8359C476, 0xDCE8092A, 0x19C367CD, 0x8C6B47C4, 0x60E27BC0,
    0xCA73A8C9, 0x06061556, 0x4D732731, 0x8DFFD880, 0x14A06840, 0x6599855F,
    0x5EE61B08, 0xA9E39161, 0x9AF4361D, 0xF0CFBC20, 0xFC7B6BAB, 0x56033046,
    0x1F8D5D08, 0x6BFB5FB1, 0x8A5292EA, 0x3D0739F7, 0xEBE5F17B, 0x7527BAC7,
    0x9E5FEA2D, 0x4F463F66, 0x27CB09B7, 0x6D367ECF, 0x5A0A6D1F, 0xEF2F118B,
    0xDE05980F, 0x1FF897FF, 0xBDF9283B, 0x9C845F8B, 0x835339F4, 0x3991D639,
    0xB45F7E41, 0xE99C7026, 0x2EBB4484, 0xE88235F5, 0xB129A73E, 0xFE1DEB1C,
    0x09D1921C, 0x06492EEA, 0x424DD2E0, 0xB7246E3A, 0xDEBBC561, 0xFE5163AB,
    0x3C439041, 0xDB629599, 0xF534DDC0, 0xFC2757D1, 0x4E441529, 0xA2F9836E,
};

const std::uint32_t kHalfPiFractionBits[kHalfPiWords] = {
    0x38ABA734, 0x31B4906C, 0x42C77E0B, 0x8400F971, 0xD9C8B67B, 0x9250CCA3,
    0xF8963FCC, 0x5D3E4822, 0xB5133F4B, 0xDC70D7F6, 0xE80D6FDB, 0x17FEB96D,
    0x4C6FDAD6, 0xE89885D3, 0xC4BCFD8D, 0xC90B6AEC, 0xDAA3848B, 0x9FC26ADA,
    0xE4BE286E, 0x605614DB, 0x9A748636, 0xDF2A3367, 0x1C6809BB, 0xA29410F3,
    0x76273644, 0x04177D4C, 0x14CF98E8, 0x52049C11, 0x01B839A2, 0x898CC517,
    0x42D18469, 0x921FB544,
};

void MultiplyByTwoOverPi(double magnitude, int words, QuarterTurns& turns) {
  const exact::Unpacked x = exact::Unpack(magnitude);
  // Table bit i (counted from the point) weighs 2^(exponent - i) in the
  // product: words holding only bits i <= exponent - 2 add multiples of 4 and
  // are skipped.
  const int first = x.exponent >= 34 ? (x.exponent - 2) / 32 : 0;
  const std::uint32_t significand[2] = {
      static_cast<std::uint32_t>(x.significand),
      static_cast<std::uint32_t>(x.significand >> 32)};
  turns.count = words + 2;
  turns.point = 32 * (first + words) - x.exponent;
  exact::MultiplyLimbs(kTwoOverPiBits + (kTwoOverPiWords - first - words),
                       words, significand, 2, turns.limb);
}

std::uint32_t SplitAt(QuarterTurns& turns, int position, int count,
                      bool& negative) {
  const std::uint32_t mask = (std::uint32_t{1} << count) - 1;
  std::uint32_t whole =
      static_cast<std::uint32_t>(exact::BitsFrom(View(turns), position)) & mask;
  negative = (exact::BitsFrom(View(turns), position - 1) & 1) != 0;
  if (negative) {
    whole = (whole + 1) & mask;
    // Below `position`, the two's complement is the distance up to the
    // rounded value.
    exact::NegateLimbs(turns.limb, turns.count);
  }
  exact::KeepBitsBelow(turns.limb, turns.count, position);
  return whole;
}

}  // namespace elementary
