// SPDX-License-Identifier: MIT
// Which function of the reduced argument the sine, cosine or tangent of x
// is, and with which sign, once x is reduced to x = (4n + quadrant) pi/2 + r:
// the rule both the fast path and the accurate path follow.
#ifndef TAVIMOR_ELEMENTARY_TRIGONOMETRIC_QUADRANT_H_
#define TAVIMOR_ELEMENTARY_TRIGONOMETRIC_QUADRANT_H_

namespace elementary {

enum class Trigonometric { kSin, kCos, kTan };

// f(x) in terms of r: the function itself for r (sin r, or tan r), or its
// cofunction (cos r, or cot r) when `cofunction` is 1; negated when
// `negated` is 1. By quadrant, 0 to 3:
//   sin: sin r, cos r, -sin r, -cos r;
//   cos: cos r, -sin r, -cos r, sin r (the sine one quadrant further on);
//   tan: tan r, -cot r, tan r, -cot r.
// 0 or 1 rather than bool, so that a caller can index and scale by them.
struct QuadrantRule {
  int cofunction;
  int negated;
};

constexpr QuadrantRule RuleOf(Trigonometric function, int quadrant) {
  if (function == Trigonometric::kTan) return {quadrant & 1, quadrant & 1};
  const int turned = (quadrant + (function == Trigonometric::kCos ? 1 : 0)) & 3;
  return {turned & 1, turned >> 1};
}

// Whether f(-x) = -f(x): true for the sine and the tangent.
constexpr bool IsOdd(Trigonometric function) {
  return function != Trigonometric::kCos;
}

// Whether the function of r that `rule` names is odd in r: every one but
// cos r, so that the sign of r changes the result's sign.
constexpr bool IsOddInRemainder(Trigonometric function, QuadrantRule rule) {
  return function == Trigonometric::kTan || rule.cofunction == 0;
}

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_TRIGONOMETRIC_QUADRANT_H_
