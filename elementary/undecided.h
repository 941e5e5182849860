// SPDX-License-Identifier: MIT
// The last, most precise level of a slow path, where a rounding test that
// cannot decide leaves nothing more precise to try. No argument is known to
// get there: such a call returns the double nearest to what that level found
// and is counted, and the tests fail on any count but 0 (the digest on every
// build, the comparisons with MPFR and the exhaustive checks).
#ifndef TAVIMOR_ELEMENTARY_UNDECIDED_H_
#define TAVIMOR_ELEMENTARY_UNDECIDED_H_

#include <cstdint>
#include <optional>

#include "exact/fixed_point.h"

namespace elementary {

// Counts one call its last level could not decide (safe from any thread).
void CountUndecided();

// The calls counted since the program started.
std::uint32_t UndecidedCount();

// What a slow path's last level returns for the value +-a 2^k known within
// `error` of a (the sign - when `negative`): the correctly rounded double
// when Ziv's test decides it, and otherwise the double nearest to a 2^k
// itself, the call counted. Counting costs nothing on the paths taken.
template <int L>
double RoundAtLastLevel(const exact::FixedPoint<L>& a,
                        const exact::FixedPoint<L>& error, int k,
                        bool negative) {
  if (const std::optional<double> decided =
          exact::RoundIfDecided(a, error, k, negative)) {
    return *decided;
  }
  CountUndecided();
  return exact::ToDouble(a, k, negative);
}

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_UNDECIDED_H_
