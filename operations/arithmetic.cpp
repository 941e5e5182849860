// SPDX-License-Identifier: MIT
// Addition, subtraction, multiplication and division of two reals.
#include "operations/operations.h"
#include "exact/float_evaluation.h"

namespace {

constexpr std::string_view kFirstNumberPrompt = "Enter The First Number: ";
constexpr std::string_view kSecondNumberPrompt = "Enter The Second Number: ";

struct Arithmetic {
  ResultText result_text;
  float (*apply)(float first, float second);
  bool refuses_zero_divisor;
};

// Float operands and a float result: the exact result is rounded once.
constexpr Arithmetic kAddition = {
    "The Addition of %0.1f to %0.1f is %0.1f",
    [](float first, float second) { return first + second; }, false};
constexpr Arithmetic kSubtraction = {
    "The Subtraction of %0.1f on %0.1f is %0.1f",
    [](float first, float second) { return first - second; }, false};
constexpr Arithmetic kMultiplication = {
    "The Multiplication of %0.1f and %0.1f is %0.1f",
    [](float first, float second) { return first * second; }, false};
constexpr Arithmetic kDivision = {
    "The Division of %0.1f on %0.1f is %0.1f",
    [](float first, float second) { return first / second; }, true};

// Both operands are read before anything is tested.
void RunArithmetic(Dialogue& dialogue, const Arithmetic& arithmetic) {
  Print(dialogue, kFirstNumberPrompt);
  const std::optional<float> first = ReadReal(dialogue);
  if (!first) return;
  Print(dialogue, kSecondNumberPrompt);
  const std::optional<float> second = ReadReal(dialogue);
  if (!second) return;
  if (arithmetic.refuses_zero_divisor && *second == 0.0f) {
    MathError(dialogue);
    return;
  }
  PrintResult(
      dialogue, arithmetic.result_text,
      {Real(*first), Real(*second), Real(arithmetic.apply(*first, *second))});
}

}  // namespace

void Addition(Dialogue& dialogue) { RunArithmetic(dialogue, kAddition); }
void Subtraction(Dialogue& dialogue) { RunArithmetic(dialogue, kSubtraction); }
void Multiplication(Dialogue& dialogue) {
  RunArithmetic(dialogue, kMultiplication);
}
void Division(Dialogue& dialogue) { RunArithmetic(dialogue, kDivision); }
