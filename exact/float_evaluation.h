// SPDX-License-Identifier: MIT
// Included by every source that computes with floats or doubles: their bits
// must be the same on every machine, so every operation is rounded once, to
// its own type. x87 code keeps intermediates in 80 bits and rounds twice.
#ifndef TAVIMOR_EXACT_FLOAT_EVALUATION_H_
#define TAVIMOR_EXACT_FLOAT_EVALUATION_H_

#include <cfloat>

static_assert(FLT_EVAL_METHOD == 0,
              "floating-point operations must be evaluated in their own type "
              "(on 32-bit x86, build with -msse2 -mfpmath=sse)");

#endif  // TAVIMOR_EXACT_FLOAT_EVALUATION_H_
