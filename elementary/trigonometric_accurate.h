// SPDX-License-Identifier: MIT
// The trigonometric functions' accurate path: the reduced argument to
// hundreds of bits and Taylor series in multi-word fixed point, more bits
// each round until the rounding is decided (Ziv).
#ifndef TAVIMOR_ELEMENTARY_TRIGONOMETRIC_ACCURATE_H_
#define TAVIMOR_ELEMENTARY_TRIGONOMETRIC_ACCURATE_H_

#include "elementary/trigonometric_quadrant.h"

namespace elementary {

// The correctly rounded sine, cosine or tangent of a finite x with
// |x| >= 2^-30; slow (microseconds), for what the fast path cannot decide.
double Accurate(Trigonometric function, double x);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_TRIGONOMETRIC_ACCURATE_H_
