// SPDX-License-Identifier: MIT
// Exact arithmetic on angles typed in degrees.
#ifndef TAVIMOR_OPERATIONS_DEGREES_H_
#define TAVIMOR_OPERATIONS_DEGREES_H_

namespace operations {

// Converts `degrees` to radians with extended-precision steps: the angle
// times the 64-bit-significand value nearest pi, rounded to 64 significant
// bits; that divided by 180, rounded to 64 bits; that rounded to double.
// Every rounding is to nearest, ties to even, and exact, so the double is the
// same on every platform: a fast path in double arithmetic decides them (for
// every float, the check over all of them finds), and an exact path in
// integer arithmetic takes any angle it cannot decide. Zero keeps its sign,
// infinities stay infinite and a NaN stays a NaN.
double DegreesToRadians(float degrees);

// The two paths of DegreesToRadians, for a finite nonzero angle, apart so
// that they can be checked against each other. The fast path returns true
// with the conversion in `radians`, or false, leaving `radians` as it was,
// where it cannot decide; the exact path gives the conversion of every angle.
bool DegreesToRadiansFast(float degrees, double& radians);
double DegreesToRadiansExact(float degrees);

// True when `degrees` is an odd multiple of 90, where the tangent has no
// value: its remainder on division by 180 (exact) is 90 or -90.
bool IsOddMultipleOfRightAngle(float degrees);

}  // namespace operations

#endif  // TAVIMOR_OPERATIONS_DEGREES_H_
