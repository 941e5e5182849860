// SPDX-License-Identifier: MIT
// The shape shared by the operations on one real number: a prompt, one real
// read, one value computed from it, one result text.
#ifndef TAVIMOR_OPERATIONS_ONE_REAL_H_
#define TAVIMOR_OPERATIONS_ONE_REAL_H_

#include <optional>
#include <string_view>

#include "dialogue/dialogue.h"

namespace operations {

// One operation of that shape.
struct OneReal {
  std::string_view prompt;
  // Prints the result text for `operand`, as read, and its `value`: one
  // PrintOneRealResult.
  void (*print_result)(dialogue::Dialogue& dialogue, float operand,
                       double value);
  // The value printed for `operand`, or nothing where the operation has no
  // value at all (the Math Error message is printed instead).
  std::optional<double> (*compute)(float operand);
};

// Prints result text kText of a OneReal: with the operand before the value
// when the text has two conversions, with the value alone when it has one.
template <const dialogue::ResultText& kText>
void PrintOneRealResult(dialogue::Dialogue& dialogue, float operand,
                        double value) {
  static_assert(kText.count == 1 || kText.count == 2);
  if constexpr (kText.count == 2) {
    dialogue::PrintResult<kText>(dialogue, dialogue::Real(operand),
                                 dialogue::Real(value));
  } else {
    dialogue::PrintResult<kText>(dialogue, dialogue::Real(value));
  }
}

// Prints the prompt, reads one real and prints the result text filled with
// the value, or the Math Error message when the value is nothing. The row is
// fixed when compiling: its prompt is copied with a size known in advance and
// its functions are called directly.
template <const OneReal& kOperation>
void RunOneReal(dialogue::Dialogue& dialogue) {
  dialogue::Print(dialogue, kOperation.prompt);
  const std::optional<float> operand = dialogue::ReadReal(dialogue);
  if (!operand) return;
  const std::optional<double> value = kOperation.compute(*operand);
  if (!value) {
    dialogue::MathError(dialogue);
    return;
  }
  kOperation.print_result(dialogue, *operand, *value);
}

// `value` rounded to single precision (to nearest, ties to even) and widened
// back. Only for values within the float range or non-finite.
inline double SinglePrecision(double value) {
  return static_cast<float>(value);
}

}  // namespace operations

#endif  // TAVIMOR_OPERATIONS_ONE_REAL_H_
