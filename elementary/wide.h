// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_ELEMENTARY_WIDE_H_
#define TAVIMOR_ELEMENTARY_WIDE_H_

#include <cstdint>

#include "exact/fixed_point.h"

// The fixed point of the slow paths of Exp, Log, Log10 and Cbrt: one 32-bit
// integer limb and 288 bits of fraction. The hardest cases known need about
// 2^-118 relative; Log's Newton steps reach 2^-267 absolute, with room for
// their truncation errors (a few thousand units of 2^-288) and for the
// integer parts they pass through (e ln2 below 745, the cube of a midpoint
// below 8).
namespace elementary {

inline constexpr int kWideLimbs = 10;
inline constexpr int kWideFractionBits = 32 * (kWideLimbs - 1);  // 288

using Wide = exact::FixedPoint<kWideLimbs>;
using SignedWide = exact::SignedFixedPoint<kWideLimbs>;

// The integer n.
inline Wide WideFromInteger(std::uint32_t n) {
  return exact::FixedFromInteger<kWideLimbs>(n);
}

// |x| truncated to the grid (exact when x's bits fit); needs |x| < 2^32.
inline Wide WideFromDouble(double x) {
  return exact::FixedFromDouble<kWideLimbs>(x);
}

// hi + lo with its sign, truncated to the grid (see
// exact::SignedFixedFromDoubleDouble).
inline SignedWide SignedWideFromDoubleDouble(double hi, double lo) {
  return exact::SignedFixedFromDoubleDouble<kWideLimbs>(hi, lo);
}

// A constant from its limbs, most significant first.
constexpr Wide WideFromWords(const std::uint32_t (&words)[kWideLimbs]) {
  return exact::FixedFromWords<kWideLimbs>(words);
}

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_WIDE_H_
