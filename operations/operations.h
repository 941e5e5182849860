// The operations behind the menu. Each prints its own prompts, reads its own
// operands and prints one result text or the Math Error message; when the
// input ends mid-way it returns without computing anything.
#ifndef TAVIMOR_OPERATIONS_OPERATIONS_H_
#define TAVIMOR_OPERATIONS_OPERATIONS_H_

#include "dialogue/dialogue.h"

// Arithmetic on two reals, each result rounded once to single precision.
void Addition(Dialogue& dialogue);
void Subtraction(Dialogue& dialogue);
void Multiplication(Dialogue& dialogue);
/// A divisor of zero, of either sign, gets the Math Error message.
void Division(Dialogue& dialogue);

#endif  // TAVIMOR_OPERATIONS_OPERATIONS_H_
