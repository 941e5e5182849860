// SPDX-License-Identifier: MIT
#include "elementary/angle_reduction.h"

#include "exact/bits.h"

namespace elementary {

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
