// SPDX-License-Identifier: MIT
// Unsigned fixed-point numbers of L limbs, one of them the integer part: the
// layout of the multi-word slow paths, where double-double is not precise
// enough to decide a rounding. A view on the limbs of natural.h: the same
// carries, the same rounding.
#ifndef TAVIMOR_EXACT_FIXED_POINT_H_
#define TAVIMOR_EXACT_FIXED_POINT_H_

#include <cstdint>
#include <optional>

#include "exact/bits.h"
#include "exact/natural.h"
#include "exact/rounding.h"

namespace exact {

// value = limb * 2^-(32 (L - 1)), least significant limb first: limb[L - 1]
// is the integer part and the last place is worth 2^-FractionBits. Arithmetic
// on the integer part wraps modulo 2^32, which keeps the fraction exact, as
// argument reduction needs.
template <int L>
struct FixedPoint {
  static constexpr int kFractionBits = 32 * (L - 1);
  std::uint32_t limb[L];
};

// A fixed-point number with a sign, for the slow paths that subtract.
template <int L>
struct SignedFixedPoint {
  FixedPoint<L> magnitude;
  bool negative;
};

template <int L>
Limbs View(const FixedPoint<L>& a) {
  return {a.limb, L};
}

// The number from its limbs written most significant first, as constants
// are printed.
template <int L>
constexpr FixedPoint<L> FixedFromWords(const std::uint32_t (&words)[L]) {
  FixedPoint<L> a{};
  for (int i = 0; i < L; ++i) a.limb[i] = words[L - 1 - i];
  return a;
}

// The whole number n.
template <int L>
FixedPoint<L> FixedFromInteger(std::uint32_t n) {
  FixedPoint<L> a{};
  a.limb[L - 1] = n;
  return a;
}

// `units` units in the last place.
template <int L>
FixedPoint<L> FixedFromUnits(std::uint32_t units) {
  FixedPoint<L> a{};
  a.limb[0] = units;
  return a;
}

template <int L>
bool IsZero(const FixedPoint<L>& a) {
  return IsZeroLimbs(a.limb, L);
}

// -1, 0 or 1 as a < b, a == b, a > b.
template <int L>
int Compare(const FixedPoint<L>& a, const FixedPoint<L>& b) {
  return CompareLimbs(a.limb, b.limb, L);
}

// a + b, the integer part wrapping modulo 2^32.
template <int L>
FixedPoint<L> Add(FixedPoint<L> a, const FixedPoint<L>& b) {
  AddLimbs(a.limb, b.limb, L);
  return a;
}

// a - b, wrapping modulo 2^32 (exact and nonnegative when a >= b).
template <int L>
FixedPoint<L> Subtract(FixedPoint<L> a, const FixedPoint<L>& b) {
  SubtractLimbs(a.limb, b.limb, L);
  return a;
}

// a * b truncated to the grid: an error below one unit in the last place
// (the integer part of the product wraps modulo 2^32).
template <int L>
FixedPoint<L> Multiply(const FixedPoint<L>& a, const FixedPoint<L>& b) {
  // Of the full product's 2L limbs, the lowest L - 1 are below the grid.
  std::uint32_t product[2 * L];
  MultiplyLimbs(a.limb, L, b.limb, L, product);
  FixedPoint<L> r;
  for (int i = 0; i < L; ++i) r.limb[i] = product[i + L - 1];
  return r;
}

// a * n exactly (the integer part wraps modulo 2^32).
template <int L>
FixedPoint<L> MultiplySmall(FixedPoint<L> a, std::uint32_t n) {
  MultiplyAddLimbs(a.limb, L, n, 0);
  return a;
}

// a / n truncated to the grid: an error below one unit; n > 0.
template <int L>
FixedPoint<L> DivideSmall(FixedPoint<L> a, std::uint32_t n) {
  DivideLimbs(a.limb, L, n);
  return a;
}

// a * 2^-bits, truncated; bits >= 0.
template <int L>
FixedPoint<L> ShiftRight(FixedPoint<L> a, int bits) {
  ShiftRightLimbs(a.limb, L, bits);
  return a;
}

// a * 2^bits, the bits leaving the integer part lost; bits >= 0.
template <int L>
FixedPoint<L> ShiftLeft(FixedPoint<L> a, int bits) {
  ShiftLeftLimbs(a.limb, L, bits);
  return a;
}

// |x| truncated to the grid (exact when x's bits fit); needs |x| < 2^32.
template <int L>
FixedPoint<L> FixedFromDouble(double x) {
  FixedPoint<L> a{};
  if (x == 0 || BiasedExponent(x) == 0x7FF) return a;
  const Unpacked u = Unpack(x);
  a.limb[0] = static_cast<std::uint32_t>(u.significand);
  a.limb[1] = static_cast<std::uint32_t>(u.significand >> 32);
  const int position = u.exponent + FixedPoint<L>::kFractionBits;  // of bit 0
  return position >= 0 ? ShiftLeft(a, position) : ShiftRight(a, -position);
}

// The double nearest to (negative ? -1 : 1) * a * 2^k, ties to even.
template <int L>
double ToDouble(const FixedPoint<L>& a, int k, bool negative) {
  return RoundToDouble(View(a), k - FixedPoint<L>::kFractionBits, negative);
}

// Ziv's test: the correctly rounded double of +-y * 2^k for every y within
// `error` of a, or nothing when that interval holds a rounding boundary (or
// reaches below zero or past the integer part).
template <int L>
std::optional<double> RoundIfDecided(const FixedPoint<L>& a,
                                     const FixedPoint<L>& error, int k,
                                     bool negative) {
  if (Compare(a, error) < 0) return std::nullopt;
  const FixedPoint<L> upper = Add(a, error);
  if (Compare(upper, a) < 0) return std::nullopt;  // wrapped
  const double low = ToDouble(Subtract(a, error), k, negative);
  const double high = ToDouble(upper, k, negative);
  if (BitsOf(low) != BitsOf(high)) return std::nullopt;
  return low;
}

// |hi + lo| with its sign, for a double-double whose parts have one sign or
// |lo| below half an ulp of hi, truncated to the grid; needs |hi| < 2^32.
template <int L>
SignedFixedPoint<L> SignedFixedFromDoubleDouble(double hi, double lo) {
  const FixedPoint<L> h = FixedFromDouble<L>(hi);
  const FixedPoint<L> l = FixedFromDouble<L>(lo);
  const bool same_sign = (hi < 0) == (lo < 0) || lo == 0;
  const FixedPoint<L> magnitude = same_sign ? Add(h, l) : Subtract(h, l);
  return {magnitude, hi < 0 && !IsZero(magnitude)};
}

// a + b for signed values (magnitudes below 2^31, so nothing wraps).
template <int L>
SignedFixedPoint<L> Add(const SignedFixedPoint<L>& a,
                        const SignedFixedPoint<L>& b) {
  if (a.negative == b.negative) {
    const FixedPoint<L> sum = Add(a.magnitude, b.magnitude);
    return {sum, a.negative && !IsZero(sum)};
  }
  if (Compare(a.magnitude, b.magnitude) >= 0) {
    const FixedPoint<L> difference = Subtract(a.magnitude, b.magnitude);
    return {difference, a.negative && !IsZero(difference)};
  }
  return {Subtract(b.magnitude, a.magnitude), b.negative};
}

// a - b for signed values (magnitudes below 2^31, so nothing wraps).
template <int L>
SignedFixedPoint<L> Subtract(const SignedFixedPoint<L>& a,
                             const SignedFixedPoint<L>& b) {
  return Add(
      a, SignedFixedPoint<L>{b.magnitude, !b.negative && !IsZero(b.magnitude)});
}

// a * b for signed values, truncated as Multiply.
template <int L>
SignedFixedPoint<L> Multiply(const SignedFixedPoint<L>& a,
                             const SignedFixedPoint<L>& b) {
  const FixedPoint<L> product = Multiply(a.magnitude, b.magnitude);
  return {product, a.negative != b.negative && !IsZero(product)};
}

}  // namespace exact

#endif  // TAVIMOR_EXACT_FIXED_POINT_H_
