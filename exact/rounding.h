// SPDX-License-Identifier: MIT
// Rounding to nearest, ties to even, of an exact wide value: to a whole
// number, to a count of significant bits, and to a double (into the
// subnormals, +-inf beyond the range). The value is anything with the three
// bit queries BitsFrom, AnyBitBelow and HighestSetBit: a Uint128 or a view
// of limbs.
#ifndef TAVIMOR_EXACT_ROUNDING_H_
#define TAVIMOR_EXACT_ROUNDING_H_

#include <cstdint>

#include "exact/bits.h"
#include "exact/natural.h"
#include "exact/uint128.h"

namespace exact {

// Whether a value whose kept part ends in `odd`, with the first dropped bit
// `half` and any later dropped bit `below_half`, rounds up.
inline bool RoundsUpToEven(bool half, bool below_half, bool odd) {
  return half && (below_half || odd);
}

// value / 2^position rounded to a whole number, where `sticky` stands for a
// nonzero remainder below everything the value holds. The result must fit
// 64 bits (it wraps to 0 where rounding up passes 2^64 - 1).
template <class Value>
inline std::uint64_t RoundAt(const Value& value, int position,
                             bool sticky = false) {
  const std::uint64_t kept = BitsFrom(value, position);
  // The 64 bits below the kept ones, the first dropped bit on top.
  const std::uint64_t dropped = BitsFrom(value, position - 64);
  const bool half = (dropped >> 63) != 0;
  const bool below_half =
      (dropped << 1) != 0 || sticky || AnyBitBelow(value, position - 64);
  return kept + (RoundsUpToEven(half, below_half, (kept & 1) != 0) ? 1 : 0);
}

// n = n / 2^bits rounded to nearest, ties to even, for bits >= 1.
template <int N>
void ShiftRightRounded(Natural<N>& n, int bits) {
  const bool half = (BitsFrom(View(n), bits - 1) & 1) != 0;
  const bool below_half = AnyBitBelow(View(n), bits - 1);
  ShiftRight(n, bits);
  const bool odd = n.size > 0 && (n.limb[0] & 1) != 0;
  if (RoundsUpToEven(half, below_half, odd)) MultiplyAdd(n, 1, 1);
}

// A rounded value: significand * 2^exponent.
struct Rounded {
  std::uint64_t significand;
  int exponent;
};

// The nonzero value * 2^exponent rounded to `bits` (1 to 64) significant
// bits, but to no place below 2^least_exponent (the grid of the subnormals).
// `sticky` as for RoundAt. The significand has exactly `bits` bits unless the
// least place stopped it.
template <class Value>
Rounded RoundToBits(const Value& value, int exponent, int bits, bool sticky,
                    int least_exponent) {
  const int top = HighestSetBit(value);
  int position = top - bits + 1;
  if (position + exponent < least_exponent) {
    position = least_exponent - exponent;
  }
  std::uint64_t significand = RoundAt(value, position, sticky);
  // Rounding up past the top gives 2^bits (0 when bits is 64, as the sum
  // wraps): that is 2^(bits - 1) one place up.
  const bool carried = bits == 64 ? significand == 0 && top >= position
                                  : (significand >> bits) != 0;
  if (carried) {
    significand = std::uint64_t{1} << (bits - 1);
    ++position;
  }
  return {significand, position + exponent};
}

// The double nearest to (negative ? -1 : 1) * value * 2^exponent, ties to
// even, with `sticky` as for RoundAt: correctly rounded into the subnormals,
// +-inf on overflow, +-0 for a zero value.
template <class Value>
double RoundToDouble(const Value& value, int exponent, bool negative,
                     bool sticky = false) {
  const int top = HighestSetBit(value);
  const double zero = negative ? -0.0 : 0.0;
  if (top < 0) return zero;
  // Far outside the range: decided before any exponent could overflow.
  if (top + exponent > 1100) return Infinity(negative);
  if (top + exponent < -1100) return zero;
  const Rounded r = RoundToBits(value, exponent, 53, sticky, -1074);
  if (r.significand == 0) return zero;
  if (r.exponent > 971) return Infinity(negative);
  // 53 bits, or the least exponent (a subnormal, or 2^52 there, the least
  // normal): the hidden bit carries into the exponent field.
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(r.exponent + 1074) << kSignificandBits) +
      r.significand;
  return FromBits(bits | (negative ? kSignMask : 0));
}

}  // namespace exact

#endif  // TAVIMOR_EXACT_ROUNDING_H_
