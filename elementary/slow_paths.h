// SPDX-License-Identifier: MIT
// The slow paths of Exp, Log and Log10 in 288-bit fixed point, and the
// exponential they share. Exposed so that tests can run them on any argument.
#ifndef TAVIMOR_ELEMENTARY_SLOW_PATHS_H_
#define TAVIMOR_ELEMENTARY_SLOW_PATHS_H_

#include <cstdint>

#include "exact/fixed_point.h"

namespace elementary {

// The limbs of the slow paths' fixed point (Exp, Log, Log10, and Cbrt's
// midpoint test): one 32-bit integer limb and 288 bits of fraction. The
// hardest cases known need about 2^-118 relative; Log's Newton steps reach
// 2^-267 absolute, with room for their truncation errors (a few thousand
// units of 2^-288) and for the integer parts they pass through (e ln2 below
// 745, the cube of a midpoint below 8).
inline constexpr int kSlowLimbs = 10;

// Bound on ExpOfSmall's error, in units of 2^-288.
constexpr std::uint32_t kExpOfSmallError = 200;

// exp(r) for |r| <= 0.75, within kExpOfSmallError units of 2^-288.
exact::FixedPoint<kSlowLimbs> ExpOfSmall(
    const exact::SignedFixedPoint<kSlowLimbs>& r);

// exp(x) correctly rounded, for finite x with 2^-60 <= |x| <= 746 (what
// Exp's fast path leaves undecided); decided to 2^-276 relative, beyond the
// hardest cases known.
double SlowExp(double x);

// log(x), or log10(x) when `decimal`, correctly rounded for positive finite
// x != 1; decided to 2^-266 absolute (2^-211 relative).
double SlowLog(double x, bool decimal);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_SLOW_PATHS_H_
