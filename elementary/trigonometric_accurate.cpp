// SPDX-License-Identifier: MIT
#include "elementary/trigonometric_accurate.h"

#include <cstdint>
#include <optional>

#include "elementary/angle_reduction.h"
#include "elementary/bits.h"

namespace elementary {
namespace {

// Precision levels: fixed-point numbers of `limbs` 32-bit limbs, one of them
// the integer part, from a window of `words` words of 2/pi. The window is at
// least limbs + 4 words long, so the reduction's own error (below
// 2^(53 - point), point >= 32 words - 33) is far below the last fraction bit.
struct Level {
  int limbs;
  int words;
};
constexpr Level kLevels[] = {{6, 10}, {10, 14}, {24, 28}};
constexpr int kLevelCount = 3;
constexpr int kMaxLimbs = 24;
// Twice a fixed-point number: a full product.
constexpr int kMaxProductLimbs = 2 * kMaxLimbs;

// An unsigned fixed-point number: limbs (little-endian) * 2^-(32 (count-1)).
struct Fixed {
  std::uint32_t limbs[kMaxLimbs + 1];
  int count;
};

// The errors of the series, in units of the last fraction bit, stay below
// 2^kSeriesErrorBits: the reduced argument is within 3.1 units, each term
// t_k = t_(k-1) r / k within 7.1 units, at most kMaxTerms terms are summed,
// and the first term computed as zero bounds what is left.
constexpr int kSeriesErrorBits = 12;
constexpr int kMaxTerms = 300;

Fixed Zero(int count) {
  Fixed value{};
  value.count = count;
  return value;
}

bool IsZero(const Fixed& a) {
  for (int k = 0; k < a.count; ++k) {
    if (a.limbs[k] != 0) return false;
  }
  return true;
}

// a * b, truncated to a's precision (an error below one unit).
Fixed Multiply(const Fixed& a, const Fixed& b) {
  const int n = a.count;
  std::uint32_t product[kMaxProductLimbs] = {};
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < n; ++j) {
      const std::uint64_t t =
          std::uint64_t{a.limbs[i]} * b.limbs[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + n] = static_cast<std::uint32_t>(carry);
  }
  Fixed result = Zero(n);
  for (int k = 0; k < n; ++k) result.limbs[k] = product[k + n - 1];
  return result;
}

// a / divisor, truncated (an error below one unit).
void DivideInPlace(Fixed& a, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (int k = a.count - 1; k >= 0; --k) {
    const std::uint64_t t = remainder << 32 | a.limbs[k];
    a.limbs[k] = static_cast<std::uint32_t>(t / divisor);
    remainder = t % divisor;
  }
}

void AddInPlace(Fixed& a, const Fixed& b) {
  std::uint64_t carry = 0;
  for (int k = 0; k < a.count; ++k) {
    const std::uint64_t t = std::uint64_t{a.limbs[k]} + b.limbs[k] + carry;
    a.limbs[k] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
}

int HighestBit(const std::uint32_t* limbs, int count) {
  for (int k = count - 1; k >= 0; --k) {
    if (limbs[k] != 0) {
      int bit = 31;
      while ((limbs[k] >> bit) == 0) --bit;
      return 32 * k + bit;
    }
  }
  return -1;
}

int Bit(const std::uint32_t* limbs, int position) {
  return static_cast<int>(limbs[position / 32] >> (position % 32) & 1);
}

// True when every bit from `low` to `high` equals `bit`.
bool BitsAllEqual(const std::uint32_t* limbs, int low, int high, int bit) {
  for (int position = low; position <= high; ++position) {
    if (Bit(limbs, position) != bit) return false;
  }
  return true;
}

// The double nearest limbs * 2^-point, ties impossible, when every value
// within 2^error_bit units of it rounds to that double, or when `force` is
// set; nothing otherwise. Needs the value between 2^-1000 and 2^1000 and at
// least 55 bits long.
std::optional<double> RoundIfDecided(const std::uint32_t* limbs, int count,
                                     int point, int error_bit, bool force) {
  const int top = HighestBit(limbs, count);
  const int round_bit = top - 53;
  const int rounding = round_bit >= 0 ? Bit(limbs, round_bit) : 0;
  if (!force) {
    // The error must stay below a quarter of the last place; a rounding
    // boundary lies within it when the bits between the error and the round
    // bit are all 0 after a round bit 1, or all 1 after a round bit 0.
    if (round_bit - 1 <= error_bit ||
        BitsAllEqual(limbs, error_bit + 1, round_bit - 1, 1 - rounding)) {
      return std::nullopt;
    }
  }
  std::uint64_t significand = 0;
  for (int position = top; position > round_bit; --position) {
    significand =
        significand << 1 | static_cast<std::uint64_t>(Bit(limbs, position));
  }
  return static_cast<double>(significand +
                             static_cast<std::uint64_t>(rounding)) *
         PowerOfTwo(round_bit + 1 - point);
}

// Limbs of a shifted left by `shift` bits (0 <= shift, no bit lost) into
// `out`, which has a.count + 1 limbs.
void ShiftLeftInto(const Fixed& a, int shift, std::uint32_t* out) {
  const int limbs = shift / 32;
  const int bits = shift % 32;
  for (int k = a.count; k >= 0; --k) {
    const int from = k - limbs;
    const std::uint64_t high = from >= 0 && from < a.count ? a.limbs[from] : 0;
    const std::uint64_t low =
        from - 1 >= 0 && from - 1 < a.count ? a.limbs[from - 1] : 0;
    out[k] = static_cast<std::uint32_t>(((high << 32 | low) << bits) >> 32);
  }
}

// a < b, both of `count` limbs.
bool IsBelow(const std::uint32_t* a, const std::uint32_t* b, int count) {
  for (int k = count - 1; k >= 0; --k) {
    if (a[k] != b[k]) return a[k] < b[k];
  }
  return false;
}

// a -= b, for a >= b, both of `count` limbs.
void SubtractLimbs(std::uint32_t* a, const std::uint32_t* b, int count) {
  std::uint64_t borrow = 0;
  for (int k = 0; k < count; ++k) {
    const std::uint64_t t = std::uint64_t{a[k]} - b[k] - borrow;
    a[k] = static_cast<std::uint32_t>(t);
    borrow = t >> 63;
  }
}

// a *= 2, `count` limbs, the top bit dropped.
void ShiftLeftOne(std::uint32_t* a, int count) {
  for (int k = count - 1; k > 0; --k) a[k] = a[k] << 1 | a[k - 1] >> 31;
  a[0] <<= 1;
}

// Numerator / denominator (both within 2^kSeriesErrorBits units of exact
// values) correctly rounded, or nothing when the
// quotient's error allows two roundings (see RoundIfDecided for `force`).
// Both are shifted left until their top bits are at the same place, then
// long division gives the quotient to kQuotientBits bits, truncated.
std::optional<double> Quotient(const Fixed& numerator, const Fixed& denominator,
                               bool force) {
  const int n = numerator.count;
  const int top_numerator = HighestBit(numerator.limbs, n);
  const int top_denominator = HighestBit(denominator.limbs, n);
  std::uint32_t remainder[kMaxLimbs + 1] = {};
  std::uint32_t divisor[kMaxLimbs + 1] = {};
  ShiftLeftInto(numerator, 32 * n - 1 - top_numerator, remainder);
  ShiftLeftInto(denominator, 32 * n - 1 - top_denominator, divisor);
  const int quotient_bits = 32 * (n - 1);
  std::uint32_t quotient[kMaxLimbs] = {};
  for (int position = quotient_bits; position >= 0; --position) {
    if (!IsBelow(remainder, divisor, n + 1)) {
      SubtractLimbs(remainder, divisor, n + 1);
      quotient[position / 32] |= std::uint32_t{1} << (position % 32);
    }
    ShiftLeftOne(remainder, n + 1);
  }
  // Relative errors: each operand's below 2^(kSeriesErrorBits - top), the
  // truncation's below 2^(1 - quotient_bits); their sum (with the second
  // order terms) below 4 times the largest.
  int precision = top_numerator - kSeriesErrorBits;
  if (top_denominator - kSeriesErrorBits < precision) {
    precision = top_denominator - kSeriesErrorBits;
  }
  if (quotient_bits - 1 < precision) precision = quotient_bits - 1;
  const int top_quotient = HighestBit(quotient, n);
  return RoundIfDecided(quotient, n,
                        quotient_bits - (top_numerator - top_denominator),
                        top_quotient + 3 - precision, force);
}

// The reduced argument at one level: x = (4n + quadrant) pi/2 + r, with
// |r| <= pi/4 as a magnitude and a sign.
struct ReducedAccurately {
  int quadrant;
  bool negative;
  Fixed r;
};

ReducedAccurately ReduceAccurately(double magnitude, Level level) {
  QuarterTurns turns;
  MultiplyByTwoOverPi(magnitude, level.words, turns);
  ReducedAccurately reduced{};
  reduced.quadrant =
      static_cast<int>(RoundAt(turns, turns.point, 2, reduced.negative));
  const int fraction_bits = 32 * (level.limbs - 1);
  Fixed turn_fraction = Zero(level.limbs);
  for (int k = 0; k < level.limbs - 1; ++k) {
    turn_fraction.limbs[k] = static_cast<std::uint32_t>(
        BitsAt(turns, turns.point - fraction_bits + 32 * k, 32));
  }
  Fixed half_pi = Zero(level.limbs);
  half_pi.limbs[level.limbs - 1] = 1;
  for (int k = 0; k < level.limbs - 1; ++k) {
    half_pi.limbs[k] = kHalfPiFractionBits[level.limbs - 2 - k];
  }
  reduced.r = Multiply(turn_fraction, half_pi);
  return reduced;
}

// sin r and cos r for 0 <= r <= pi/4 (+ a few units) by their Taylor series.
void SineAndCosine(const Fixed& r, Fixed& sine, Fixed& cosine) {
  sine = Zero(r.count);
  cosine = Zero(r.count);
  cosine.limbs[r.count - 1] = 1;
  Fixed term = cosine;
  for (int k = 1; k <= kMaxTerms; ++k) {
    term = Multiply(term, r);
    DivideInPlace(term, static_cast<std::uint32_t>(k));
    if (IsZero(term)) break;
    Fixed& sum = (k & 1) != 0 ? sine : cosine;
    if ((k & 3) == 1 || (k & 3) == 0) {
      AddInPlace(sum, term);
    } else {
      SubtractLimbs(sum.limbs, term.limbs, sum.count);
    }
  }
}

// Which function of the reduced argument the result is.
enum class Function { kSin, kCos, kTan };

// f(x) at one level, or nothing when that level cannot decide its rounding.
std::optional<double> EvaluateAt(Function function, double x, Level level,
                                 bool last) {
  const ReducedAccurately reduced = ReduceAccurately(Abs(x), level);
  Fixed sine;
  Fixed cosine;
  SineAndCosine(reduced.r, sine, cosine);
  const int point = 32 * (level.limbs - 1);
  // Result = sign * (sine or cosine of |r|), by quadrant; for cos the
  // quadrant is one further on.
  if (function == Function::kTan) {
    // tan = sin r / cos r in even quadrants, -cos r / sin r in odd ones.
    const bool odd = (reduced.quadrant & 1) != 0;
    std::optional<double> rounded =
        odd ? Quotient(cosine, sine, last) : Quotient(sine, cosine, last);
    if (rounded && (reduced.negative != odd) != SignBit(x))
      *rounded = -*rounded;
    return rounded;
  }
  const int quadrant =
      (reduced.quadrant + (function == Function::kCos ? 1 : 0)) & 3;
  const bool use_cosine = (quadrant & 1) != 0;
  bool negative = quadrant >= 2;
  if (!use_cosine && reduced.negative) negative = !negative;
  if (function == Function::kSin && SignBit(x)) negative = !negative;
  const Fixed& value = use_cosine ? cosine : sine;
  std::optional<double> rounded =
      RoundIfDecided(value.limbs, value.count, point, kSeriesErrorBits, last);
  if (rounded && negative) *rounded = -*rounded;
  return rounded;
}

double Evaluate(Function function, double x) {
  // The last level rounds whatever it finds: no argument is known to need
  // it, and its error is below 2^-700 of the result.
  std::optional<double> rounded;
  for (const Level& level : kLevels) {
    rounded =
        EvaluateAt(function, x, level, &level == &kLevels[kLevelCount - 1]);
    if (rounded) break;
  }
  return *rounded;
}

}  // namespace

double AccurateSin(double x) { return Evaluate(Function::kSin, x); }
double AccurateCos(double x) { return Evaluate(Function::kCos, x); }
double AccurateTan(double x) { return Evaluate(Function::kTan, x); }

}  // namespace elementary
