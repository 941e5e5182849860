// SPDX-License-Identifier: MIT
#include "tests/support/mpfr_reference.h"

#include <mpfr.h>

namespace elementary::reference {
namespace {

// A double's significand, and the exponent range that gives MPFR's numbers
// (significand in [1/2, 1)) exactly the doubles' normal range; with
// mpfr_subnormalize, the subnormals too.
constexpr mpfr_prec_t kDoublePrecision = 53;
constexpr mpfr_exp_t kDoubleEmin = -1073;
constexpr mpfr_exp_t kDoubleEmax = 1024;

// One argument and one result, set up once per thread. The exponent range is
// per thread too (MPFR built with thread-local storage).
struct Operands {
  mpfr_t argument;
  mpfr_t result;
  mpfr_t second_result;

  Operands() {
    mpfr_init2(argument, kDoublePrecision);
    mpfr_init2(result, kDoublePrecision);
    mpfr_init2(second_result, kDoublePrecision);
  }
  ~Operands() {
    mpfr_clear(argument);
    mpfr_clear(result);
    mpfr_clear(second_result);
  }
  Operands(const Operands&) = delete;
  Operands& operator=(const Operands&) = delete;
};

// The calling thread's operands, with the double exponent range in force and
// `x` (always exact) as the argument.
Operands& OperandsFor(double x) {
  thread_local Operands operands;
  mpfr_set_emin(kDoubleEmin);
  mpfr_set_emax(kDoubleEmax);
  mpfr_set_d(operands.argument, x, MPFR_RNDN);
  return operands;
}

// `value`, rounded to nearest with the ternary value `ternary` of that
// rounding, rounded again where it is subnormal, as a double (exact).
double ToDouble(mpfr_t value, int ternary) {
  mpfr_subnormalize(value, ternary, MPFR_RNDN);
  return mpfr_get_d(value, MPFR_RNDN);
}

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

double Evaluate(MpfrFunction function, double x) {
  Operands& operands = OperandsFor(x);
  const int ternary = function(operands.result, operands.argument, MPFR_RNDN);
  return ToDouble(operands.result, ternary);
}

// mpfr_sin_cos's ternary value for one of its two results: 0 exact, 1 above
// the exact value, 2 below; mpfr_subnormalize wants the sign.
int TernaryOfSinCos(int code) { return code == 0 ? 0 : (code == 1 ? 1 : -1); }

}  // namespace

double Sin(double x) { return Evaluate(mpfr_sin, x); }
double Cos(double x) { return Evaluate(mpfr_cos, x); }
double Tan(double x) { return Evaluate(mpfr_tan, x); }
double Exp(double x) { return Evaluate(mpfr_exp, x); }
double Log(double x) { return Evaluate(mpfr_log, x); }
double Log10(double x) { return Evaluate(mpfr_log10, x); }
double Cbrt(double x) { return Evaluate(mpfr_cbrt, x); }

void SinCos(double x, double& sine, double& cosine) {
  Operands& operands = OperandsFor(x);
  const int codes = mpfr_sin_cos(operands.result, operands.second_result,
                                 operands.argument, MPFR_RNDN);
  sine = ToDouble(operands.result, TernaryOfSinCos(codes & 3));
  cosine = ToDouble(operands.second_result, TernaryOfSinCos(codes >> 2));
}

void ReleaseThreadCaches() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }

}  // namespace elementary::reference
