// SPDX-License-Identifier: MIT
#include "elementary/wide.h"

#include "elementary/bits.h"

namespace elementary {
namespace {

constexpr int kBits = 32 * kWideLimbs;  // bits of the whole number

Wide Zero() { return Wide{}; }

// Bit i of a as an integer of kBits bits (bit 0 worth 2^-288); 0 outside.
uint32_t BitAt(const Wide& a, int i) {
  if (i < 0 || i >= kBits) return 0;
  return (a.limb[kWideLimbs - 1 - i / 32] >> (i % 32)) & 1;
}

// Bits lsb .. lsb + count - 1 of a as an integer, count <= 64; bits below 0
// read as zero.
uint64_t BitsAt(const Wide& a, int lsb, int count) {
  uint64_t value = 0;
  for (int i = lsb + count - 1; i >= lsb; --i)
    value = (value << 1) | BitAt(a, i);
  return value;
}

// True if any bit below position i is set.
bool AnyBitBelow(const Wide& a, int i) {
  if (i <= 0) return false;
  if (i > kBits) i = kBits;
  const int whole_limbs = i / 32;
  for (int l = 0; l < whole_limbs; ++l) {
    if (a.limb[kWideLimbs - 1 - l] != 0) return true;
  }
  const int rest = i % 32;
  if (rest == 0) return false;
  const uint32_t mask = (uint32_t{1} << rest) - 1;
  return (a.limb[kWideLimbs - 1 - whole_limbs] & mask) != 0;
}

// The index of the highest set bit, or -1 for zero.
int TopBit(const Wide& a) {
  for (int l = 0; l < kWideLimbs; ++l) {
    uint32_t v = a.limb[l];
    if (v == 0) continue;
    int bit = 31;
    while ((v >> bit) == 0) --bit;
    return 32 * (kWideLimbs - 1 - l) + bit;
  }
  return -1;
}

}  // namespace

Wide WideFromInteger(uint32_t n) {
  Wide r = Zero();
  r.limb[0] = n;
  return r;
}

Wide WideFromLimbs(const uint32_t (&limbs)[kWideLimbs]) {
  Wide r;
  for (int i = 0; i < kWideLimbs; ++i) r.limb[i] = limbs[i];
  return r;
}

Wide WideFromDouble(double x) {
  if (x == 0 || BiasedExponent(x) == 0x7FF) return Zero();
  const uint64_t significand = Significand(x);
  // |x| = significand * 2^shift with shift the weight of its last bit.
  const int shift = (BiasedExponent(x) == 0 ? 1 : BiasedExponent(x)) - 1075;
  Wide r = Zero();
  r.limb[kWideLimbs - 1] = static_cast<uint32_t>(significand);
  r.limb[kWideLimbs - 2] = static_cast<uint32_t>(significand >> 32);
  const int position = shift + kWideFractionBits;  // of the last bit
  return position >= 0 ? ShiftLeft(r, position) : ShiftRight(r, -position);
}

SignedWide SignedWideFromDoubleDouble(double hi, double lo) {
  const Wide h = WideFromDouble(hi);
  const Wide l = WideFromDouble(lo);
  const bool same_sign = (hi < 0) == (lo < 0) || lo == 0;
  const Wide magnitude = same_sign ? Add(h, l) : Subtract(h, l);
  return {magnitude, hi < 0 && !IsZero(magnitude)};
}

Wide Add(const Wide& a, const Wide& b) {
  Wide r;
  uint64_t carry = 0;
  for (int i = kWideLimbs - 1; i >= 0; --i) {
    const uint64_t sum = uint64_t{a.limb[i]} + b.limb[i] + carry;
    r.limb[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
  return r;
}

Wide Subtract(const Wide& a, const Wide& b) {
  Wide r;
  uint32_t borrow = 0;
  for (int i = kWideLimbs - 1; i >= 0; --i) {
    const uint64_t subtrahend = uint64_t{b.limb[i]} + borrow;
    r.limb[i] = static_cast<uint32_t>(uint64_t{a.limb[i]} - subtrahend);
    borrow = uint64_t{a.limb[i]} < subtrahend ? 1 : 0;
  }
  return r;
}

Wide Multiply(const Wide& a, const Wide& b) {
  // The full product, least significant limb first, then its limbs from
  // kWideLimbs - 1 up: the product of two numbers with 288 fraction bits has
  // 576, of which the lowest 288 are dropped.
  uint32_t product[2 * kWideLimbs] = {};
  for (int i = 0; i < kWideLimbs; ++i) {
    const uint64_t ai = a.limb[kWideLimbs - 1 - i];
    if (ai == 0) continue;
    uint64_t carry = 0;
    for (int j = 0; j < kWideLimbs; ++j) {
      const uint64_t t =
          product[i + j] + ai * b.limb[kWideLimbs - 1 - j] + carry;
      product[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product[i + kWideLimbs] = static_cast<uint32_t>(carry);
  }
  Wide r;
  for (int j = 0; j < kWideLimbs; ++j) {
    r.limb[kWideLimbs - 1 - j] = product[j + kWideLimbs - 1];
  }
  return r;
}

Wide MultiplySmall(const Wide& a, uint32_t n) {
  Wide r;
  uint64_t carry = 0;
  for (int i = kWideLimbs - 1; i >= 0; --i) {
    const uint64_t t = uint64_t{a.limb[i]} * n + carry;
    r.limb[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  return r;
}

Wide DivideSmall(const Wide& a, uint32_t n) {
  Wide r;
  uint64_t remainder = 0;
  for (int i = 0; i < kWideLimbs; ++i) {
    const uint64_t current = (remainder << 32) | a.limb[i];
    r.limb[i] = static_cast<uint32_t>(current / n);
    remainder = current % n;
  }
  return r;
}

Wide ShiftRight(const Wide& a, int bits) {
  const int limbs = bits / 32;
  const int rest = bits % 32;
  Wide r = Zero();
  for (int i = kWideLimbs - 1; i >= limbs; --i) {
    uint32_t v = a.limb[i - limbs] >> rest;
    if (rest != 0 && i - limbs - 1 >= 0) {
      v |= a.limb[i - limbs - 1] << (32 - rest);
    }
    r.limb[i] = v;
  }
  return r;
}

Wide ShiftLeft(const Wide& a, int bits) {
  const int limbs = bits / 32;
  const int rest = bits % 32;
  Wide r = Zero();
  for (int i = 0; i + limbs < kWideLimbs; ++i) {
    uint32_t v = a.limb[i + limbs] << rest;
    if (rest != 0 && i + limbs + 1 < kWideLimbs) {
      v |= a.limb[i + limbs + 1] >> (32 - rest);
    }
    r.limb[i] = v;
  }
  return r;
}

int Compare(const Wide& a, const Wide& b) {
  for (int i = 0; i < kWideLimbs; ++i) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  }
  return 0;
}

bool IsZero(const Wide& a) { return Compare(a, Zero()) == 0; }

SignedWide Add(const SignedWide& a, const SignedWide& b) {
  if (a.negative == b.negative) {
    const Wide sum = Add(a.magnitude, b.magnitude);
    return {sum, a.negative && !IsZero(sum)};
  }
  if (Compare(a.magnitude, b.magnitude) >= 0) {
    const Wide difference = Subtract(a.magnitude, b.magnitude);
    return {difference, a.negative && !IsZero(difference)};
  }
  return {Subtract(b.magnitude, a.magnitude), b.negative};
}

SignedWide Subtract(const SignedWide& a, const SignedWide& b) {
  return Add(a, SignedWide{b.magnitude, !b.negative && !IsZero(b.magnitude)});
}

SignedWide Multiply(const SignedWide& a, const SignedWide& b) {
  const Wide product = Multiply(a.magnitude, b.magnitude);
  return {product, a.negative != b.negative && !IsZero(product)};
}

double WideToDouble(const Wide& a, int k, bool negative) {
  const double sign = negative ? -1.0 : 1.0;
  const int top = TopBit(a);
  if (top < 0) return sign * 0.0;
  // Bit i is worth 2^(i - 288 + k). Keep 53 bits from the top, or fewer so
  // that the last one kept is worth at least 2^-1074.
  const int subnormal_lsb = -1074 + kWideFractionBits - k;
  // Far beyond the double range: +-inf before any exponent arithmetic.
  const double infinity = FromBits(uint64_t{0x7FF} << 52);
  if (top - kWideFractionBits + k > 1100) return CopySign(infinity, sign);
  int lsb = top - 52 > subnormal_lsb ? top - 52 : subnormal_lsb;
  uint64_t m = lsb > top ? 0 : BitsAt(a, lsb, top - lsb + 1);
  const bool round = BitAt(a, lsb - 1) != 0;
  const bool sticky = AnyBitBelow(a, lsb - 1);
  if (round && (sticky || (m & 1) != 0)) ++m;
  if (m == (uint64_t{1} << 53)) {
    m >>= 1;
    ++lsb;
  }
  const int q = lsb - kWideFractionBits + k;  // m * 2^q is the result
  if (q > 971) return CopySign(infinity, sign);
  if (m == 0) return CopySign(0.0, sign);
  // m has 53 bits, or q == -1074 (subnormal or the least normal binade).
  const uint64_t bits = (static_cast<uint64_t>(q + 1074) << 52) + m;
  return CopySign(FromBits(bits), sign);
}

std::optional<double> WideRoundIfDecided(const Wide& a, uint32_t error_ulps,
                                         int k, bool negative) {
  const Wide error = WideFromLimbs({0, 0, 0, 0, 0, 0, 0, 0, 0, error_ulps});
  if (Compare(a, error) < 0) return std::nullopt;
  const Wide upper = Add(a, error);
  if (Compare(upper, a) < 0) return std::nullopt;  // wrapped
  const double low = WideToDouble(Subtract(a, error), k, negative);
  const double high = WideToDouble(upper, k, negative);
  if (BitsOf(low) != BitsOf(high)) return std::nullopt;
  return low;
}

}  // namespace elementary
