// SPDX-License-Identifier: MIT
// Addition, subtraction, multiplication and division of two reals.
#include "exact/float_evaluation.h"
#include "operations/operations.h"

namespace operations {

namespace {

constexpr std::string_view kFirstNumberPrompt = "Enter The First Number: ";
constexpr std::string_view kSecondNumberPrompt = "Enter The Second Number: ";

// The result texts: the two operands, as read, and the result.
constexpr dialogue::ResultText kAdditionText =
    "The Addition of %0.1f to %0.1f is %0.1f";
constexpr dialogue::ResultText kSubtractionText =
    "The Subtraction of %0.1f on %0.1f is %0.1f";
constexpr dialogue::ResultText kMultiplicationText =
    "The Multiplication of %0.1f and %0.1f is %0.1f";
constexpr dialogue::ResultText kDivisionText =
    "The Division of %0.1f on %0.1f is %0.1f";

struct Arithmetic {
  // Prints the result text with both operands and the result.
  void (*print_result)(dialogue::Dialogue& dialogue, dialogue::Real first,
                       dialogue::Real second, dialogue::Real result);
  float (*apply)(float first, float second);
  bool refuses_zero_divisor;
};

// Float operands and a float result: the exact result is rounded once.
constexpr Arithmetic kAddition = {
    dialogue::PrintResult<kAdditionText>,
    [](float first, float second) { return first + second; }, false};
constexpr Arithmetic kSubtraction = {
    dialogue::PrintResult<kSubtractionText>,
    [](float first, float second) { return first - second; }, false};
constexpr Arithmetic kMultiplication = {
    dialogue::PrintResult<kMultiplicationText>,
    [](float first, float second) { return first * second; }, false};
constexpr Arithmetic kDivision = {
    dialogue::PrintResult<kDivisionText>,
    [](float first, float second) { return first / second; }, true};

// Both operands are read before anything is tested. The row is fixed when
// compiling, so that its functions are called directly.
template <const Arithmetic& kArithmetic>
void RunArithmetic(dialogue::Dialogue& dialogue) {
  dialogue::Print(dialogue, kFirstNumberPrompt);
  const std::optional<float> first = dialogue::ReadReal(dialogue);
  if (!first) return;
  dialogue::Print(dialogue, kSecondNumberPrompt);
  const std::optional<float> second = dialogue::ReadReal(dialogue);
  if (!second) return;
  if (kArithmetic.refuses_zero_divisor && *second == 0.0f) {
    dialogue::MathError(dialogue);
    return;
  }
  kArithmetic.print_result(dialogue, dialogue::Real(*first),
                           dialogue::Real(*second),
                           dialogue::Real(kArithmetic.apply(*first, *second)));
}

}  // namespace

void Addition(dialogue::Dialogue& dialogue) {
  RunArithmetic<kAddition>(dialogue);
}
void Subtraction(dialogue::Dialogue& dialogue) {
  RunArithmetic<kSubtraction>(dialogue);
}
void Multiplication(dialogue::Dialogue& dialogue) {
  RunArithmetic<kMultiplication>(dialogue);
}
void Division(dialogue::Dialogue& dialogue) {
  RunArithmetic<kDivision>(dialogue);
}

}  // namespace operations
