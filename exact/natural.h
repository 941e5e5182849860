// SPDX-License-Identifier: MIT
// Nonnegative whole numbers of many 32-bit limbs, least significant limb
// first, with 64-bit intermediates only (no 128-bit type needed). The limb
// functions hold every carry and borrow of the exact arithmetic; Natural<N>
// is a number of at most N limbs on the stack, and the fixed-point numbers of
// fixed_point.h are views on the same limbs.
#ifndef TAVIMOR_EXACT_NATURAL_H_
#define TAVIMOR_EXACT_NATURAL_H_

#include <cstdint>

#include "exact/highest_bit.h"

namespace exact {

// a += b over `count` limbs; returns the carry out of the top.
inline std::uint32_t AddLimbs(std::uint32_t* a, const std::uint32_t* b,
                              int count) {
  std::uint64_t carry = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t sum = std::uint64_t{a[i]} + b[i] + carry;
    a[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  return static_cast<std::uint32_t>(carry);
}

// a -= b over `count` limbs, modulo 2^(32 count); returns the borrow out of
// the top (1 when b was the larger).
inline std::uint32_t SubtractLimbs(std::uint32_t* a, const std::uint32_t* b,
                                   int count) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t difference = std::uint64_t{a[i]} - b[i] - borrow;
    a[i] = static_cast<std::uint32_t>(difference);
    borrow = difference >> 63;
  }
  return static_cast<std::uint32_t>(borrow);
}

// a = a * factor + addend over `count` limbs; returns the limb carried out.
inline std::uint32_t MultiplyAddLimbs(std::uint32_t* a, int count,
                                      std::uint32_t factor,
                                      std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t t = std::uint64_t{a[i]} * factor + carry;
    a[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return static_cast<std::uint32_t>(carry);
}

// product = a * b in full: a_count + b_count limbs (b_count >= 1), none of
// them read before it is written.
inline void MultiplyLimbs(const std::uint32_t* a, int a_count,
                          const std::uint32_t* b, int b_count,
                          std::uint32_t* product) {
  for (int j = 0; j < b_count; ++j) {
    std::uint64_t carry = 0;
    for (int i = 0; i < a_count; ++i) {
      const std::uint64_t t =
          std::uint64_t{a[i]} * b[j] + carry + (j == 0 ? 0 : product[i + j]);
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[a_count + j] = static_cast<std::uint32_t>(carry);
  }
}

// a = a / divisor (nonzero) over `count` limbs, rounded down; returns the
// remainder.
inline std::uint32_t DivideLimbs(std::uint32_t* a, int count,
                                 std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (int i = count - 1; i >= 0; --i) {
    const std::uint64_t part = remainder << 32 | a[i];
    a[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  return static_cast<std::uint32_t>(remainder);
}

// a = a * 2^bits modulo 2^(32 count), for bits >= 0.
inline void ShiftLeftLimbs(std::uint32_t* a, int count, int bits) {
  const int limbs = bits / 32;
  const int rest = bits % 32;
  for (int i = count - 1; i >= 0; --i) {
    const int from = i - limbs;
    std::uint32_t v = from >= 0 ? a[from] << rest : 0;
    if (rest != 0 && from >= 1) v |= a[from - 1] >> (32 - rest);
    a[i] = v;
  }
}

// a = a / 2^bits rounded down, for bits >= 0.
inline void ShiftRightLimbs(std::uint32_t* a, int count, int bits) {
  const int limbs = bits / 32;
  const int rest = bits % 32;
  for (int i = 0; i < count; ++i) {
    const int from = i + limbs;
    std::uint32_t v = from < count ? a[from] >> rest : 0;
    if (rest != 0 && from + 1 < count) v |= a[from + 1] << (32 - rest);
    a[i] = v;
  }
}

// -1, 0 or 1 as a is below, equal to or above b, both of `count` limbs.
inline int CompareLimbs(const std::uint32_t* a, const std::uint32_t* b,
                        int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// True when every one of the `count` limbs is zero.
inline bool IsZeroLimbs(const std::uint32_t* a, int count) {
  for (int i = 0; i < count; ++i) {
    if (a[i] != 0) return false;
  }
  return true;
}

// a = 2^(32 count) - a: the two's complement, modulo 2^(32 count).
inline void NegateLimbs(std::uint32_t* a, int count) {
  std::uint64_t carry = 1;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t t = static_cast<std::uint32_t>(~a[i]) + carry;
    a[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
}

// Clears every bit from `position` up.
inline void KeepBitsBelow(std::uint32_t* a, int count, int position) {
  for (int i = 0; i < count; ++i) {
    const int below = position - 32 * i;  // bits of limb i to keep
    if (below <= 0) {
      a[i] = 0;
    } else if (below < 32) {
      a[i] &= (std::uint32_t{1} << below) - 1;
    }
  }
}

// The quotient remainder / divisor to `bits` + 1 bits, truncated: bit k of
// `quotient` (zeroed first, at least bits / 32 + 1 limbs) for k = bits down
// to 0, by long division. Both operands have `count` limbs, their top bits in
// the same place and the topmost bit of the limbs clear, so the remainder
// never overflows; the remainder is consumed.
inline void DivideToBits(std::uint32_t* remainder, const std::uint32_t* divisor,
                         int count, std::uint32_t* quotient, int bits) {
  for (int k = bits; k >= 0; --k) {
    if (CompareLimbs(remainder, divisor, count) >= 0) {
      SubtractLimbs(remainder, divisor, count);
      quotient[k / 32] |= std::uint32_t{1} << (k % 32);
    }
    ShiftLeftLimbs(remainder, count, 1);
  }
}

// A read-only view of `count` limbs, for the bit queries and the rounding.
struct Limbs {
  const std::uint32_t* limb;
  int count;
};

// The position of the highest set bit, -1 when every limb is zero.
inline int HighestSetBit(Limbs a) {
  for (int i = a.count - 1; i >= 0; --i) {
    if (a.limb[i] != 0) return 32 * i + HighestSetBit(a.limb[i]);
  }
  return -1;
}

// Limb `index`, zero outside the limbs.
inline std::uint64_t LimbAt(Limbs a, int index) {
  return index >= 0 && index < a.count ? a.limb[index] : 0;
}

// The 64 bits from bit `position` up (any position: bits outside the limbs
// read as zero).
inline std::uint64_t BitsFrom(Limbs a, int position) {
  // The limb holding the bit, rounded toward minus infinity.
  const int index = position >= 0 ? position / 32 : -((31 - position) / 32);
  const int shift = position - 32 * index;
  const std::uint64_t low = LimbAt(a, index) | LimbAt(a, index + 1) << 32;
  std::uint64_t bits = low >> shift;
  if (shift != 0) bits |= LimbAt(a, index + 2) << (64 - shift);
  return bits;
}

// True when a bit below `position` is set.
inline bool AnyBitBelow(Limbs a, int position) {
  if (position <= 0) return false;
  const int whole = position / 32 < a.count ? position / 32 : a.count;
  if (!IsZeroLimbs(a.limb, whole)) return true;
  const int rest = position - 32 * whole;
  return whole < a.count && rest > 0 &&
         (a.limb[whole] & ((std::uint32_t{1} << rest) - 1)) != 0;
}

// A whole number of at most N limbs: limb[0] .. limb[size - 1] are in use
// and the highest of them is nonzero (size is 0 for zero); the limbs above
// are not read. Every operation needs its result to fit N limbs.
template <int N>
struct Natural {
  std::uint32_t limb[N];
  int size;
};

template <int N>
Limbs View(const Natural<N>& n) {
  return {n.limb, n.size};
}

// Drops the zero limbs at the top.
template <int N>
void Trim(Natural<N>& n) {
  while (n.size > 0 && n.limb[n.size - 1] == 0) --n.size;
}

// The number `value`.
template <int N>
Natural<N> NaturalOf(std::uint64_t value) {
  static_assert(N >= 2);
  Natural<N> n;
  n.limb[0] = static_cast<std::uint32_t>(value);
  n.limb[1] = static_cast<std::uint32_t>(value >> 32);
  n.size = 2;
  Trim(n);
  return n;
}

// n = n * factor + addend.
template <int N>
void MultiplyAdd(Natural<N>& n, std::uint32_t factor, std::uint32_t addend) {
  const std::uint32_t carry = MultiplyAddLimbs(n.limb, n.size, factor, addend);
  if (carry != 0) n.limb[n.size++] = carry;
  Trim(n);
}

// n = n * 5^power, for power >= 0.
template <int N>
void MultiplyByPowerOf5(Natural<N>& n, std::int64_t power) {
  constexpr std::uint32_t k5To13 = 1220703125;  // the largest below 2^32
  for (; power >= 13; power -= 13) MultiplyAdd(n, k5To13, 0);
  std::uint32_t rest = 1;
  for (; power > 0; --power) rest *= 5;
  MultiplyAdd(n, rest, 0);
}

// n = n * 2^bits.
template <int N>
void ShiftLeft(Natural<N>& n, int bits) {
  if (n.size == 0) return;
  const int grown = n.size + bits / 32 + 1;
  for (int i = n.size; i < grown; ++i) n.limb[i] = 0;
  n.size = grown;
  ShiftLeftLimbs(n.limb, n.size, bits);
  Trim(n);
}

// n = n / 2^bits rounded down.
template <int N>
void ShiftRight(Natural<N>& n, int bits) {
  ShiftRightLimbs(n.limb, n.size, bits);
  Trim(n);
}

// n = n / divisor (nonzero) rounded down; returns the remainder.
template <int N>
std::uint32_t Divide(Natural<N>& n, std::uint32_t divisor) {
  const std::uint32_t remainder = DivideLimbs(n.limb, n.size, divisor);
  Trim(n);
  return remainder;
}

// -1, 0 or 1 as a is below, equal to or above b.
template <int N>
int Compare(const Natural<N>& a, const Natural<N>& b) {
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  return CompareLimbs(a.limb, b.limb, a.size);
}

}  // namespace exact

#endif  // TAVIMOR_EXACT_NATURAL_H_
