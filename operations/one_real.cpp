// SPDX-License-Identifier: MIT
#include "operations/one_real.h"

#include "exact/float_evaluation.h"

namespace operations {

// Runs an operation passed as an argument: input ending after the prompt returns silently, and an
// absent value prints the math error instead of a result.
void RunOneReal(dialogue::Dialogue& dialogue, const OneReal& operation) {
  dialogue::Print(dialogue, operation.prompt);
  const std::optional<float> operand = dialogue::ReadReal(dialogue);
  if (!operand) return;
  const std::optional<double> value = operation.compute(*operand);
  if (!value) {
    dialogue::MathError(dialogue);
    return;
  }
  operation.print_result(dialogue, *operand, *value);
}

}  // namespace operations
