// SPDX-License-Identifier: MIT
// The operations behind the menu. Each prints its own prompts, reads its own
// operands and prints one result text or the Math Error message; when the
// input ends mid-way it returns without computing anything.
#ifndef TAVIMOR_OPERATIONS_OPERATIONS_H_
#define TAVIMOR_OPERATIONS_OPERATIONS_H_

#include "dialogue/dialogue.h"

namespace operations {

// Arithmetic on two reals, each result rounded once to single precision.
void Addition(dialogue::Dialogue& dialogue);
void Subtraction(dialogue::Dialogue& dialogue);
void Multiplication(dialogue::Dialogue& dialogue);
// A divisor of zero, of either sign, gets the Math Error message.
void Division(dialogue::Dialogue& dialogue);

// Whole numbers, read with base prefixes.
// Prints whether a 32-bit number is odd or even; negative numbers too.
void OddOrEven(dialogue::Dialogue& dialogue);
// The remainder of two 32-bit numbers, with the sign of the dividend; a zero
// divisor gets the Math Error message.
void TheRemainder(dialogue::Dialogue& dialogue);
// A 64-bit base to a 64-bit power. A power outside the 64-bit range prints
// the overflow message; one with no whole value gets the Math Error message.
void FindPower(dialogue::Dialogue& dialogue);

// Angles. Degrees are converted with extended-precision steps and their
// results rounded to single precision; the tangent of an odd multiple of 90
// degrees gets the Math Error message. Radian results are printed as doubles.
void SinDegrees(dialogue::Dialogue& dialogue);
void CosDegrees(dialogue::Dialogue& dialogue);
void TanDegrees(dialogue::Dialogue& dialogue);
void SinRadian(dialogue::Dialogue& dialogue);
void RadianCos(dialogue::Dialogue& dialogue);
void TanRadian(dialogue::Dialogue& dialogue);

// Functions of one real, taken in double precision; values outside a
// function's domain print as inf or nan. The square root is rounded to single
// precision, and the absolute value only clears the sign bit.
void TheSquareRoot(dialogue::Dialogue& dialogue);
void CubeRoot(dialogue::Dialogue& dialogue);
void NaturalLog(dialogue::Dialogue& dialogue);
void ExponentialFunction(dialogue::Dialogue& dialogue);
void AbsValue(dialogue::Dialogue& dialogue);
void LogBase10(dialogue::Dialogue& dialogue);

}  // namespace operations

#endif  // TAVIMOR_OPERATIONS_OPERATIONS_H_
