// SPDX-License-Identifier: MIT
// Square root, cube root, logarithms, exponential and absolute value.
#include <cmath>

#include "elementary/elementary.h"
#include "exact/bits.h"
#include "operations/one_real.h"
#include "operations/operations.h"

namespace operations {

namespace {

// Each function takes the operand widened to double (the float overloads
// would round the value to single precision) and gives the correctly rounded
// result: our own elementary functions, and the IEEE square root.
constexpr OneReal kTheSquareRoot = {
    "Enter a Number to Find its root: ", "%0.4f",
    [](float number) -> std::optional<double> {
      return SinglePrecision(std::sqrt(double{number}));
    },
    false};
constexpr OneReal kCubeRoot = {
    "Enter a Number to find its cube root: ", "The Cube Root of %0.1f is %0.1f",
    [](float number) -> std::optional<double> {
      return elementary::Cbrt(double{number});
    },
    true};
constexpr OneReal kNaturalLog = {
    "Enter a Number to find its log based on natural log: ",
    "The Log of %.2f is %0.2f",
    [](float number) -> std::optional<double> {
      return elementary::Log(double{number});
    },
    true};
constexpr OneReal kExponentialFunction = {
    "Enter a Number to find its Exponential Function: ", "The Result is %f",
    [](float number) -> std::optional<double> {
      return elementary::Exp(double{number});
    },
    false};
// Only the sign bit is cleared: exact for every operand.
constexpr OneReal kAbsValue = {"Enter a Number to find its Absolute value: ",
                               "The Maximum Absolute is: %0.2f",
                               [](float number) -> std::optional<double> {
                                 return exact::Abs(double{number});
                               },
                               false};
constexpr OneReal kLogBase10 = {"Enter a Number to find its Log on base 10: ",
                                "The Log on base 10 is: %0.2f",
                                [](float number) -> std::optional<double> {
                                  return elementary::Log10(double{number});
                                },
                                false};

}  // namespace

void TheSquareRoot(dialogue::Dialogue& dialogue) {
  RunOneReal(dialogue, kTheSquareRoot);
}
void CubeRoot(dialogue::Dialogue& dialogue) { RunOneReal(dialogue, kCubeRoot); }
void NaturalLog(dialogue::Dialogue& dialogue) {
  RunOneReal(dialogue, kNaturalLog);
}
void ExponentialFunction(dialogue::Dialogue& dialogue) {
  RunOneReal(dialogue, kExponentialFunction);
}
void AbsValue(dialogue::Dialogue& dialogue) { RunOneReal(dialogue, kAbsValue); }
void LogBase10(dialogue::Dialogue& dialogue) {
  RunOneReal(dialogue, kLogBase10);
}

}  // namespace operations
