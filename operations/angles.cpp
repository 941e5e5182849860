// SPDX-License-Identifier: MIT
// Sine, cosine and tangent of an angle in degrees or in radians.
#include "elementary/elementary.h"
#include "exact/float_evaluation.h"
#include "operations/degrees.h"
#include "operations/one_real.h"
#include "operations/operations.h"

namespace operations {

namespace {

// Degree results are rounded to single precision for printing.
constexpr dialogue::ResultText kSinDegreesText =
    "The Sine of Your Angle \"%f\" is %0.2f";
// Each row here joins a prompt, a printer built for the row's own text, and a computation whose
// empty result means the angle has no value.
constexpr OneReal kSinDegrees = {
    "Please Enter an Angle \"In Degrees\" to find its sine: ",
    PrintOneRealResult<kSinDegreesText>,
    [](float angle) -> std::optional<double> {
      return SinglePrecision(elementary::Sin(DegreesToRadians(angle)));
    }};
// One decimal for the angle, where the sine text has the six of %f: 89.96 is shown as 90.0.
constexpr dialogue::ResultText kCosDegreesText =
    "The Cosine of Your Angle \"%0.1f\" is %0.2f";
constexpr OneReal kCosDegrees = {
    "Please Enter an Angle to find its Cosine \"In Degrees\" ",
    PrintOneRealResult<kCosDegreesText>,
    [](float angle) -> std::optional<double> {
      // No angle is refused, as the cosine has no poles. At the double nearest pi/2 it is about
      // 6.1e-17 rather than 0, which two decimals show as 0.00.
      return SinglePrecision(elementary::Cos(DegreesToRadians(angle)));
    }};
// Every tangent fits the float range: no double lies within 2^-62 of an odd
// multiple of pi/2, so no |tangent| of a double reaches 2^63.
constexpr dialogue::ResultText kTanDegreesText =
    "The Tangent of Your Angle \"%0.1f\" is %0.2f";
constexpr OneReal kTanDegrees = {
    "Please Enter an Angle to find its Tangent \"In Degrees\" ",
    PrintOneRealResult<kTanDegreesText>,
    [](float angle) -> std::optional<double> {
      // Tested in degrees, where 90 is exact. After conversion the pole is out of reach: the
      // double nearest pi/2 has a finite tangent of about 1.6e16, which would be printed as if it
      // were a result.
      if (IsOddMultipleOfRightAngle(angle)) return std::nullopt;
      return SinglePrecision(elementary::Tan(DegreesToRadians(angle)));
    }};

// The angle is widened first: the float overloads would round the value.
constexpr dialogue::ResultText kSinRadianText = "The Sin \"Radian\" is: %f";
constexpr OneReal kSinRadian = {"Enter an Angle to find its Radian Sin: ",
                                PrintOneRealResult<kSinRadianText>,
                                [](float angle) -> std::optional<double> {
                                  // The input is already in radians, so 90 gives about 0.893997,
                                  // not 1. The double is returned without the SinglePrecision step
                                  // of the degree rows.
                                  return elementary::Sin(double{angle});
                                }};
constexpr dialogue::ResultText kRadianCosText = "The Cosine \"Radian\" is: %f";
constexpr OneReal kRadianCos = {"Enter an Angle to find its Radian Cos: ",
                                PrintOneRealResult<kRadianCosText>,
                                [](float angle) -> std::optional<double> {
                                  return elementary::Cos(double{angle});
                                }};
constexpr dialogue::ResultText kTanRadianText = "The Tan \"Radian\" is: %f";
constexpr OneReal kTanRadian = {"Enter an Angle to find its Radian Tan: ",
                                PrintOneRealResult<kTanRadianText>,
                                [](float angle) -> std::optional<double> {
                                  // Needs no pole test: pi/2 is irrational, so no float equals an
                                  // odd multiple of it. The float nearest pi/2 lies slightly above
                                  // it and gives about -2.29e7.
                                  return elementary::Tan(double{angle});
                                }};

}  // namespace

// The row is a template argument, here and in the functions below, so it has to remain a
// compile-time constant.
void SinDegrees(dialogue::Dialogue& dialogue) {
  RunOneReal<kSinDegrees>(dialogue);
}
void CosDegrees(dialogue::Dialogue& dialogue) {
  RunOneReal<kCosDegrees>(dialogue);
}
void TanDegrees(dialogue::Dialogue& dialogue) {
  RunOneReal<kTanDegrees>(dialogue);
}
void SinRadian(dialogue::Dialogue& dialogue) {
  RunOneReal<kSinRadian>(dialogue);
}
void RadianCos(dialogue::Dialogue& dialogue) {
  RunOneReal<kRadianCos>(dialogue);
}
void TanRadian(dialogue::Dialogue& dialogue) {
  RunOneReal<kTanRadian>(dialogue);
}

}  // namespace operations
