// SPDX-License-Identifier: MIT
// The degree conversion computed in the x87 80-bit long double, whose steps
// DegreesToRadians reproduces in integer arithmetic. For the tests only, and
// only where long double is that format (x86 with GCC or Clang).
#ifndef TAVIMOR_TESTS_SUPPORT_DEGREES_X87_H_
#define TAVIMOR_TESTS_SUPPORT_DEGREES_X87_H_

#include <cfloat>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define TAVIMOR_HAVE_X87_LONG_DOUBLE 1

// The angle times pi and divided by 180, each step rounded to the 64-bit
// significand, then rounded to double.
inline double X87DegreesToRadians(float degrees) {
  // Rounds to the extended value nearest pi.
  constexpr long double kPi = 3.14159265358979323846264338327950288L;
  const long double product = degrees * kPi;
  const long double quotient = product / 180;
  return static_cast<double>(quotient);
}

#else
#define TAVIMOR_HAVE_X87_LONG_DOUBLE 0
#endif

#endif  // TAVIMOR_TESTS_SUPPORT_DEGREES_X87_H_
