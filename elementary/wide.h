// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_ELEMENTARY_WIDE_H_
#define TAVIMOR_ELEMENTARY_WIDE_H_

#include <cstdint>
#include <optional>

// Multi-word fixed-point numbers for the slow paths, where double-double is
// not precise enough to decide a rounding. Only exact integer arithmetic on
// 32-bit limbs with 64-bit intermediates (no __int128).
namespace elementary {

// Limbs of a Wide: one integer limb and kWideFractionBits bits of fraction.
constexpr int kWideLimbs = 10;
constexpr int kWideFractionBits = 32 * (kWideLimbs - 1);  // 288

// An unsigned fixed-point number, most significant limb first:
// value = sum of limb[i] * 2^(-32 i), so limb[0] is the integer part and the
// unit in the last place is 2^-288. Arithmetic on the integer part wraps
// modulo 2^32 (which keeps the fraction exact, as argument reduction needs).
struct Wide {
  uint32_t limb[kWideLimbs];
};

// A Wide with a sign, for the few places where a slow path subtracts.
struct SignedWide {
  Wide magnitude;
  bool negative;
};

// The integer n.
Wide WideFromInteger(uint32_t n);

// |x| truncated to the fixed-point grid (exact when x's bits fit); needs
// |x| < 2^32.
Wide WideFromDouble(double x);

// |hi + lo| for a double-double with hi and lo of one sign or |lo| below
// half an ulp of hi, truncated to the grid; needs |hi| < 2^32.
SignedWide SignedWideFromDoubleDouble(double hi, double lo);

// A Wide from its limbs, most significant first (for constants).
Wide WideFromLimbs(const uint32_t (&limbs)[kWideLimbs]);

// a + b, wrapping modulo 2^32 in the integer part.
Wide Add(const Wide& a, const Wide& b);

// a - b, wrapping modulo 2^32 (exact and nonnegative when a >= b).
Wide Subtract(const Wide& a, const Wide& b);

// a * b truncated to the grid: error below one unit in the last place (the
// product's integer part wraps modulo 2^32).
Wide Multiply(const Wide& a, const Wide& b);

// a * n exactly (the integer part wraps modulo 2^32).
Wide MultiplySmall(const Wide& a, uint32_t n);

// a / n truncated to the grid: error below one unit in the last place; n > 0.
Wide DivideSmall(const Wide& a, uint32_t n);

// a * 2^-bits, truncated; bits >= 0.
Wide ShiftRight(const Wide& a, int bits);

// a * 2^bits, bits leaving the integer part are lost; bits >= 0.
Wide ShiftLeft(const Wide& a, int bits);

// -1, 0 or 1 as a < b, a == b, a > b.
int Compare(const Wide& a, const Wide& b);

// True if every limb is zero.
bool IsZero(const Wide& a);

// a + b for signed values (magnitudes below 2^31 so nothing wraps).
SignedWide Add(const SignedWide& a, const SignedWide& b);

// a - b for signed values (magnitudes below 2^31 so nothing wraps).
SignedWide Subtract(const SignedWide& a, const SignedWide& b);

// a * b for signed values, truncated as Multiply.
SignedWide Multiply(const SignedWide& a, const SignedWide& b);

// The double nearest to (negative ? -1 : 1) * a * 2^k, ties to even, with
// every bit below the rounding position taken into account: correctly rounded
// into the subnormals, +-inf on overflow, +-0 for a == 0.
double WideToDouble(const Wide& a, int k, bool negative);

// Ziv's test on a slow-path value: the correctly rounded double of
// +-y * 2^k for every y within error_ulps units of 2^-288 of a, or nothing
// when the interval holds a rounding boundary (or reaches below zero).
std::optional<double> WideRoundIfDecided(const Wide& a, uint32_t error_ulps,
                                         int k, bool negative);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_WIDE_H_
