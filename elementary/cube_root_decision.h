// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_ELEMENTARY_CUBE_ROOT_DECISION_H_
#define TAVIMOR_ELEMENTARY_CUBE_ROOT_DECISION_H_

#include "elementary/double_double.h"

namespace elementary {

// The correctly rounded cube root of t in [1, 8), given a double-double
// `root` such that the exact root lies between root.hi and its neighbour on
// root.lo's side (root.lo != 0): cubes the midpoint between those two doubles
// exactly and compares the cube with t.
double RoundCubeRootNearMidpoint(double t, DoubleDouble root);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_CUBE_ROOT_DECISION_H_
