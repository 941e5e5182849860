// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_ELEMENTARY_BITS_H_
#define TAVIMOR_ELEMENTARY_BITS_H_

#include <cstdint>
#include <cstring>

// Bit-level views of IEEE binary64 doubles, with no C library call.
namespace elementary {

constexpr int kExponentBias = 1023;
constexpr int kSignificandBits = 52;  // stored fraction bits
constexpr uint64_t kFractionMask = (uint64_t{1} << kSignificandBits) - 1;
constexpr uint64_t kSignMask = uint64_t{1} << 63;
// The x86 default quiet NaN (sign bit set): what every domain error returns.
constexpr uint64_t kDefaultNanBits = 0xFFF8000000000000;

// The 64 bits of x.
inline uint64_t BitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The double whose bits are `bits`.
inline double FromBits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// The 32 bits of a float, and the float whose bits are `bits`.
inline uint32_t FloatBitsOf(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

inline float FloatFromBits(uint32_t bits) {
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// The default NaN, 0xFFF8000000000000.
inline double DefaultNan() { return FromBits(kDefaultNanBits); }

// The stored exponent field, 0 (zero, subnormal) to 2047 (inf, NaN).
inline int BiasedExponent(double x) {
  return static_cast<int>((BitsOf(x) >> kSignificandBits) & 0x7FF);
}

// The integer significand: the fraction bits with the hidden bit added for
// normal numbers, so |x| = Significand(x) * 2^(max(BiasedExponent, 1) - 1075).
inline uint64_t Significand(double x) {
  const uint64_t fraction = BitsOf(x) & kFractionMask;
  return BiasedExponent(x) == 0 ? fraction
                                : fraction | (uint64_t{1} << kSignificandBits);
}

// True if the sign bit of x is set (-0 and negative NaNs included).
inline bool SignBit(double x) { return (BitsOf(x) & kSignMask) != 0; }

// True for NaNs of either sign.
inline bool IsNan(double x) {
  return (BitsOf(x) & ~kSignMask) > (uint64_t{0x7FF} << 52);
}

// True for +inf and -inf.
inline bool IsInf(double x) {
  return (BitsOf(x) & ~kSignMask) == (uint64_t{0x7FF} << 52);
}

// |x|, by clearing the sign bit.
inline double Abs(double x) { return FromBits(BitsOf(x) & ~kSignMask); }

// x with the sign bit of `sign`.
inline double CopySign(double x, double sign) {
  return FromBits((BitsOf(x) & ~kSignMask) | (BitsOf(sign) & kSignMask));
}

// A NaN argument made quiet, keeping its sign and payload: the NaN returned
// for a NaN argument.
inline double QuietNan(double x) {
  return FromBits(BitsOf(x) | (uint64_t{1} << 51));
}

// 2^k exactly, for -1074 <= k <= 1023 (subnormal powers included).
inline double PowerOfTwo(int k) {
  if (k >= -1022) {
    return FromBits(static_cast<uint64_t>(k + kExponentBias) << 52);
  }
  return FromBits(uint64_t{1} << (k + 1074));
}

// The unbiased exponent of a finite nonzero x: 2^e <= |x| < 2^(e+1), also for
// subnormals.
inline int ExponentOf(double x) {
  const int biased = BiasedExponent(x);
  if (biased != 0) return biased - kExponentBias;
  int e = -1022;
  for (uint64_t s = Significand(x); s < (uint64_t{1} << 52); s <<= 1) --e;
  return e;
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
      FromBits((BitsOf(x) & kSignMask) | (uint64_t{kExponentBias} << 52) |
               ((Significand(x) << shift) & kFractionMask));
  return m * PowerOfTwo(e + k + 100) * PowerOfTwo(-100);
}

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_BITS_H_
