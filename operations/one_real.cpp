// SPDX-License-Identifier: MIT
#include "operations/one_real.h"
#include "exact/float_evaluation.h"

void RunOneReal(Dialogue& dialogue, const OneReal& operation) {
  Print(dialogue, operation.prompt);
  const std::optional<float> operand = ReadReal(dialogue);
  if (!operand) return;
  const std::optional<double> value = operation.compute(*operand);
  if (!value) {
    MathError(dialogue);
    return;
  }
  if (operation.prints_operand) {
    PrintResult(dialogue, operation.result_text,
                {Real(*operand), Real(*value)});
  } else {
    PrintResult(dialogue, operation.result_text, {Real(*value)});
  }
}
