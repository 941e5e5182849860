// SPDX-License-Identifier: MIT
// The correctly rounded values of the seven elementary functions, computed
// with GNU MPFR: the reference our own functions are compared with. Tests
// only; the program never links MPFR.
#ifndef TAVIMOR_TESTS_SUPPORT_MPFR_REFERENCE_H_
#define TAVIMOR_TESTS_SUPPORT_MPFR_REFERENCE_H_

#include <array>

#include "tests/support/tested_functions.h"

namespace elementary::reference {

// Each returns the double nearest the exact value of the function at `x`,
// ties to even: subnormal results rounded once at their own precision, results
// beyond the double range infinite, NaN where there is no real value. Safe to
// call from several threads at once.
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Exp(double x);
double Log(double x);
double Log10(double x);
double Cbrt(double x);

// Sets `sine` and `cosine` of `x` as Sin and Cos do, in one reduction.
void SinCos(double x, double& sine, double& cosine);

// The same seven functions, row for row with kOurFunctions.
inline constexpr std::array<NamedFunction, kFunctionCount> kReferenceFunctions =
    WithFunctions(kOurFunctions, {Sin, Cos, Tan, Exp, Log, Log10, Cbrt});

// Frees the caches MPFR keeps for the calling thread (such as its digits of
// pi); a thread that called the functions above calls this before it ends.
void ReleaseThreadCaches();

}  // namespace elementary::reference

#endif  // TAVIMOR_TESTS_SUPPORT_MPFR_REFERENCE_H_
