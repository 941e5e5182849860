// SPDX-License-Identifier: MIT
// The tangents of the multiples of pi/1024 up to pi/4, for the tangent's
// fast path.
#ifndef TAVIMOR_ELEMENTARY_TANGENT_TABLE_H_
#define TAVIMOR_ELEMENTARY_TANGENT_TABLE_H_

#include "elementary/double_double.h"

namespace elementary {

// Steps of pi/1024 in an eighth of a turn.
inline constexpr int kTangentSteps = 256;

// tan(j * pi/1024) for j = 0 to 256: hi is the tangent rounded to 27
// significant bits (so that hi times a 26-bit double is exact) and lo the
// double nearest the rest, so hi + lo is within 2^-80 |tangent| of it and
// |lo| <= 2^-27 |tangent|.
extern const DoubleDouble kTangentOfStep[kTangentSteps + 1];

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_TANGENT_TABLE_H_
