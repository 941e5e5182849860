// SPDX-License-Identifier: MIT
// Correctly rounded elementary functions: each returns the double nearest to
// the exact mathematical value (ties to even), the same bits on every IEEE
// machine. They use only double + - * /, integer arithmetic and comparisons.
// A NaN argument gives a NaN; a domain error gives DefaultNan() (bits.h).
#ifndef TAVIMOR_ELEMENTARY_ELEMENTARY_H_
#define TAVIMOR_ELEMENTARY_ELEMENTARY_H_

namespace elementary {

// The sine of x radians; NaN for an infinite x.
double Sin(double x);
// The cosine of x radians; NaN for an infinite x.
double Cos(double x);
// The tangent of x radians; NaN for an infinite x.
double Tan(double x);
// e to the power x: +inf on overflow, a correctly rounded subnormal or zero on
// underflow; Exp(+inf) = +inf, Exp(-inf) = 0, Exp(0) = 1.
double Exp(double x);
// The natural logarithm: NaN for x < 0 (-inf included), -inf for +-0, +inf
// for +inf, Log(1) = 0.
double Log(double x);
// The decimal logarithm, with Log's special values; Log10(10^k) = k exactly.
double Log10(double x);
// The real cube root: keeps the sign, +-0 and +-inf; exact for exact cubes.
double Cbrt(double x);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_ELEMENTARY_H_
