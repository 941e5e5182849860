// SPDX-License-Identifier: MIT
// The IEEE fields of floats and doubles, read and written through their bit
// patterns as whole integers (so the byte order of the machine never shows),
// and the few operations on doubles that are exact by their bits alone.
#ifndef TAVIMOR_EXACT_BITS_H_
#define TAVIMOR_EXACT_BITS_H_

#include <cstdint>
#include <cstring>

#include "exact/float_evaluation.h"
#include "exact/highest_bit.h"

namespace exact {

constexpr int kExponentBias = 1023;
constexpr int kSignificandBits = 52;  // stored fraction bits
constexpr std::uint64_t kFractionMask =
    (std::uint64_t{1} << kSignificandBits) - 1;
constexpr std::uint64_t kSignMask = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << 52;
// The x86 default quiet NaN (sign bit set): what every domain error returns.
constexpr std::uint64_t kDefaultNanBits = 0xFFF8000000000000;

constexpr int kFloatFractionBits = 23;
constexpr std::uint32_t kFloatFractionMask =
    (std::uint32_t{1} << kFloatFractionBits) - 1;
constexpr std::uint32_t kFloatInfinityBits = 0x7F800000;

// The object of type To with the bits of `from`, of the same size.
template <class To, class From>
To BitCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// The 64 bits of x, and the double whose bits are `bits`.
inline std::uint64_t BitsOf(double x) { return BitCast<std::uint64_t>(x); }
inline double FromBits(std::uint64_t bits) { return BitCast<double>(bits); }

// The 32 bits of a float, and the float whose bits are `bits`.
inline std::uint32_t FloatBitsOf(float x) { return BitCast<std::uint32_t>(x); }
inline float FloatFromBits(std::uint32_t bits) { return BitCast<float>(bits); }

// A finite value's magnitude as significand * 2^exponent: the stored fraction
// with the hidden bit added for normal numbers, and the weight of its last
// place (that of the least normals for subnormals and zeros).
struct Unpacked {
  std::uint64_t significand;
  int exponent;
  bool negative;
};

// The fields of a finite double.
inline Unpacked Unpack(double x) {
  const std::uint64_t bits = BitsOf(x);
  const int biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
  const std::uint64_t fraction = bits & kFractionMask;
  return {biased == 0 ? fraction : fraction | (kFractionMask + 1),
          (biased == 0 ? 1 : biased) - 1075, (bits & kSignMask) != 0};
}

// The fields of a finite float.
inline Unpacked Unpack(float x) {
  const std::uint32_t bits = FloatBitsOf(x);
  const int biased = static_cast<int>((bits >> kFloatFractionBits) & 0xFF);
  const std::uint32_t fraction = bits & kFloatFractionMask;
  return {biased == 0 ? fraction : fraction | (kFloatFractionMask + 1),
          (biased == 0 ? 1 : biased) - 150, (bits >> 31) != 0};
}

// True for the infinities and NaNs of float.
inline bool IsFloatInfOrNan(float x) {
  return (FloatBitsOf(x) & ~(std::uint32_t{1} << 31)) >= kFloatInfinityBits;
}

// True for the NaNs of float.
inline bool IsFloatNan(float x) {
  return (FloatBitsOf(x) & ~(std::uint32_t{1} << 31)) > kFloatInfinityBits;
}

// The default NaN, 0xFFF8000000000000.
inline double DefaultNan() { return FromBits(kDefaultNanBits); }

// The stored exponent field, 0 (zero, subnormal) to 2047 (inf, NaN).
inline int BiasedExponent(double x) {
  return static_cast<int>((BitsOf(x) >> kSignificandBits) & 0x7FF);
}

// The integer significand: the fraction bits with the hidden bit added for
// normal numbers, so |x| = Significand(x) * 2^(max(BiasedExponent, 1) - 1075).
inline std::uint64_t Significand(double x) {
  const std::uint64_t fraction = BitsOf(x) & kFractionMask;
  return BiasedExponent(x) == 0
             ? fraction
             : fraction | (std::uint64_t{1} << kSignificandBits);
}

// True if the sign bit of x is set (-0 and negative NaNs included).
inline bool SignBit(double x) { return (BitsOf(x) & kSignMask) != 0; }

// True for NaNs of either sign.
inline bool IsNan(double x) { return (BitsOf(x) & ~kSignMask) > kInfinityBits; }

// True for +inf and -inf.
inline bool IsInf(double x) {
  return (BitsOf(x) & ~kSignMask) == kInfinityBits;
}

// |x|, by clearing the sign bit.
inline double Abs(double x) { return FromBits(BitsOf(x) & ~kSignMask); }

// x with the sign bit of `sign`.
inline double CopySign(double x, double sign) {
  return FromBits((BitsOf(x) & ~kSignMask) | (BitsOf(sign) & kSignMask));
}

// +inf, or -inf when `negative`.
inline double Infinity(bool negative) {
  return FromBits(kInfinityBits | (negative ? kSignMask : 0));
}

// The double of a float NaN, made quiet, with its sign and its payload moved
// to the top of the double's fraction, as x86 and ARM convert it. Converting
// by the bits gives that on every machine: RISC-V's conversion gives its one
// canonical NaN, +0x7FF8000000000000, for every NaN.
inline double WidenNan(float nan) {
  const std::uint64_t bits = FloatBitsOf(nan);
  constexpr int kMoveUp = kSignificandBits - kFloatFractionBits;
  return FromBits((bits >> 31) << 63 | kInfinityBits |
                  (std::uint64_t{1} << 51) |
                  (bits & kFloatFractionMask) << kMoveUp);
}

// A NaN argument made quiet, keeping its sign and payload: the NaN returned
// for a NaN argument.
inline double QuietNan(double x) {
  return FromBits(BitsOf(x) | (std::uint64_t{1} << 51));
}

// 2^k exactly, for -1074 <= k <= 1023 (subnormal powers included).
inline double PowerOfTwo(int k) {
  if (k >= -1022) {
    return FromBits(static_cast<std::uint64_t>(k + kExponentBias) << 52);
  }
  return FromBits(std::uint64_t{1} << (k + 1074));
}

// The unbiased exponent of a finite nonzero x: 2^e <= |x| < 2^(e+1), also for
// subnormals.
inline int ExponentOf(double x) {
  const int biased = BiasedExponent(x);
  if (biased != 0) return biased - kExponentBias;
  return HighestSetBit(Significand(x)) - 1074;
}

// x * 2^k rounded once to nearest, ties to even: exact whenever the result is
// representable, correctly rounded into the subnormals, +-inf on overflow.
// Zeros, infinities and NaNs come back unchanged.
inline double ScaleByPowerOfTwo(double x, int k) {
  if (x == 0 || BiasedExponent(x) == 0x7FF) return x;
  const int e = ExponentOf(x);
  // Exponents beyond these limits give +-inf or a value below half the least
  // subnormal: clamping keeps the arithmetic small without changing them.
  if (k > 2200) k = 2200;
  if (k < -2200) k = -2200;
  if (e + k >= -1022) {
    // Every step is exact until the result overflows, which gives +-inf.
    while (k > 1000) {
      x *= PowerOfTwo(1000);
      k -= 1000;
    }
    while (k < -1000) {
      x *= PowerOfTwo(-1000);
      k += 1000;
    }
    return x * PowerOfTwo(k);
  }
  if (e + k < -1076) return CopySign(0.0, x);  // |result| < 2^-1076
  // Bring x to [1, 2) exactly, then round once: the first product is a normal
  // number, the second the single rounding into the subnormals.
  const int shift = e < -1022 ? -1022 - e : 0;  // subnormal x: normalise
  const double m =
      FromBits((BitsOf(x) & kSignMask) | (std::uint64_t{kExponentBias} << 52) |
               ((Significand(x) << shift) & kFractionMask));
  return m * PowerOfTwo(e + k + 100) * PowerOfTwo(-100);
}

}  // namespace exact

#endif  // TAVIMOR_EXACT_BITS_H_
