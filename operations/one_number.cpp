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
constexpr dialogue::ResultText kTheSquareRootText = "%0.4f";
constexpr OneReal kTheSquareRoot = {
    "Enter a Number to Find its root: ", PrintOneRealResult<kTheSquareRootText>,
    [](float number) -> std::optional<double> {
      return SinglePrecision(std::sqrt(double{number}));
    }};
constexpr dialogue::ResultText kCubeRootText =
    "The Cube Root of %0.1f is %0.1f";
constexpr OneReal kCubeRoot = {
    "Enter a Number to find its cube root: ", PrintOneRealResult<kCubeRootText>,
    [](float number) -> std::optional<double> {
      return elementary::Cbrt(double{number});
    }};
constexpr dialogue::ResultText kNaturalLogText = "The Log of %.2f is %0.2f";
constexpr OneReal kNaturalLog = {
    "Enter a Number to find its log based on natural log: ",
    PrintOneRealResult<kNaturalLogText>,
    [](float number) -> std::optional<double> {
      return elementary::Log(double{number});
    }};
constexpr dialogue::ResultText kExponentialFunctionText = "The Result is %f";
constexpr OneReal kExponentialFunction = {
    "Enter a Number to find its Exponential Function: ",
    PrintOneRealResult<kExponentialFunctionText>,
    [](float number) -> std::optional<double> {
      return elementary::Exp(double{number});
    }};
// Only the sign bit is cleared: exact for every operand.
constexpr dialogue::ResultText kAbsValueText = "The Maximum Absolute is: %0.2f";
constexpr OneReal kAbsValue = {"Enter a Number to find its Absolute value: ",
                               PrintOneRealResult<kAbsValueText>,
                               [](float number) -> std::optional<double> {
                                 return exact::Abs(double{number});
                               }};
constexpr dialogue::ResultText kLogBase10Text = "The Log on base 10 is: %0.2f";
constexpr OneReal kLogBase10 = {"Enter a Number to find its Log on base 10: ",
                                PrintOneRealResult<kLogBase10Text>,
                                [](float number) -> std::optional<double> {
                                  return elementary::Log10(double{number});
                                }};

}  // namespace

void TheSquareRoot(dialogue::Dialogue& dialogue) {
  RunOneReal<kTheSquareRoot>(dialogue);
}
void CubeRoot(dialogue::Dialogue& dialogue) { RunOneReal<kCubeRoot>(dialogue); }
void NaturalLog(dialogue::Dialogue& dialogue) {
  RunOneReal<kNaturalLog>(dialogue);
}
void ExponentialFunction(dialogue::Dialogue& dialogue) {
  RunOneReal<kExponentialFunction>(dialogue);
}
void AbsValue(dialogue::Dialogue& dialogue) { RunOneReal<kAbsValue>(dialogue); }
void LogBase10(dialogue::Dialogue& dialogue) {
  RunOneReal<kLogBase10>(dialogue);
}

}  // namespace operations
