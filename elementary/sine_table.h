// SPDX-License-Identifier: MIT
// The sines of the multiples of pi/1024 in the first quadrant, for the
// trigonometric functions' fast path.
#ifndef TAVIMOR_ELEMENTARY_SINE_TABLE_H_
#define TAVIMOR_ELEMENTARY_SINE_TABLE_H_

#include "elementary/double_double.h"

namespace elementary {

// Steps of pi/1024 in a quarter turn.
inline constexpr int kSineSteps = 512;

// sin(i * pi/1024) for i = 0 to 512: hi is the double nearest the sine and
// lo the double nearest the rest, so hi + lo is within 2^-106 |sine| of it.
// The cosine of step i is the sine of step 512 - i.
extern const DoubleDouble kSineOfStep[kSineSteps + 1];

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_SINE_TABLE_H_
