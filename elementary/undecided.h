// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_ELEMENTARY_UNDECIDED_H_
#define TAVIMOR_ELEMENTARY_UNDECIDED_H_

#include <cstdint>

// The calls whose most precise level could not decide their rounding, and so
// returned the nearest double to what that level found. No argument is known
// to get there: the exhaustive checks and the comparisons with MPFR require
// the count to stay 0. Counting costs nothing on any path that is taken.
namespace elementary {

// Counts one such call (safe from any thread).
void CountUndecided();

// The calls counted since the program started.
std::uint32_t UndecidedCount();

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_UNDECIDED_H_
