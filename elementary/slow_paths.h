// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_ELEMENTARY_SLOW_PATHS_H_
#define TAVIMOR_ELEMENTARY_SLOW_PATHS_H_

#include <cstdint>

#include "elementary/wide.h"
#include "elementary/wide_constants.h"

// The slow paths of Exp, Log and Log10 in 288-bit fixed point, and the
// exponential they share. Exposed so that tests can run them on any argument.
namespace elementary {

// Bound on ExpOfSmall's error, in units of 2^-288.
constexpr std::uint32_t kExpOfSmallError = 200;

// exp(r) for |r| <= 0.75, within kExpOfSmallError units of 2^-288.
Wide ExpOfSmall(const SignedWide& r);

// exp(x) correctly rounded, for finite x with 2^-60 <= |x| <= 746 (what
// Exp's fast path leaves undecided); decided to 2^-276 relative, beyond the
// hardest cases known.
double SlowExp(double x);

// log(x), or log10(x) when `decimal`, correctly rounded for positive finite
// x != 1; decided to 2^-266 absolute (2^-211 relative).
double SlowLog(double x, bool decimal);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_SLOW_PATHS_H_
