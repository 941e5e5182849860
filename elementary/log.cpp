// SPDX-License-Identifier: MIT
#include <optional>

#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/log_table.h"
#include "elementary/slow_paths.h"
#include "elementary/undecided.h"
#include "elementary/wide_constants.h"
#include "exact/bits.h"
#include "exact/fixed_point.h"

// log(x) for x = m 2^e, m in [1, 2): with i the integer nearest to 512 (m - 1)
// and r_i = k_i/1024 from the table,
//   log(x) = e ln2 + log(m r_i) - log(r_i),
// where z = m r_i - 1 is a multiple of 2^-62 and |z| <= 0x1.8p-10 < 2^-9.41,
// so z is one double, computed exactly from the integers m 2^52 and k_i.
// From i = 213 on (m > sqrt(2)) the table holds -log(r_i) - ln2 and e is
// raised by one, so that for x near 1 the terms do not cancel; for i = 0 and
// i = 512 the table term is zero and log(x) = log1p(z) with z = x - 1 or
// z = x/2 - 1 exactly.
namespace elementary {
namespace {

// A positive finite x as m 2^e with m in [1, 2), subnormals included.
struct Decomposed {
  double m;
  int e;
};

Decomposed Decompose(double x) {
  int e = 0;
  if (exact::BiasedExponent(x) == 0) {
    x *= 0x1p54;  // exact
    e = -54;
  }
  const std::uint64_t fraction = exact::BitsOf(x) & exact::kFractionMask;
  return {
      exact::FromBits(fraction | (std::uint64_t{exact::kExponentBias} << 52)),
      e + exact::BiasedExponent(x) - exact::kExponentBias};
}

// The index i = round(512 (m - 1)) is the fraction bits from bit 43 on,
// rounded: i = (fraction + 2^42) >> 43.
constexpr int kIndexShift = 43;
constexpr std::uint64_t kIndexHalf = std::uint64_t{1} << (kIndexShift - 1);
// e raised for i >= kFirstRaisedIndex, from the bits alone: subtracting the
// bits of 2^-1 (1 + the fraction where i reaches kFirstRaisedIndex) leaves
// e + 1 above 2^52 for a raised m and e below it; 2^62 added keeps the
// difference positive, and 1024 is taken off again after the shift.
constexpr std::uint64_t kRaisedOffset =
    (std::uint64_t{exact::kExponentBias - 1} << 52) +
    (std::uint64_t{kFirstRaisedIndex} << kIndexShift) - kIndexHalf;
constexpr std::uint64_t kExponentShift =
    (std::uint64_t{1} << 62) - kRaisedOffset;
constexpr int kExponentBase = 1024;
constexpr double kReducedScale = 0x1p-62;
// Adding and subtracting this rounds a double of magnitude below 2^16 to a
// multiple of 2^-35.
constexpr double kRoundTo2Pow35 = 0x1.8p17;

// log(x) as the unevaluated sum hi + lo, and a bound `widened` on its
// absolute error that also covers 2^-50 |lo| (see RoundSumWithinIfDecided).
struct Approximation {
  double hi;
  double lo;
  double widened;
};

// x = m 2^e reduced: z = m r_i - 1, e (raised from i = kFirstRaisedIndex on)
// and the table entry of i.
struct Reduced {
  double z;
  int e;
  const LogEntry* entry;
};

// The terms of log(x) = A + B + log1p(z) that e and the table entry give:
// A = e kLn2High + table.hi is exact (both are multiples of 2^-42, below
// 2^10), B = e kLn2Low + table.lo. Against e ln2 - log(r_i), B errs by
// ln2's 2^-95 |e|, the table's 2^-96 and its two roundings (below 2^-97
// (2 |e| + 2), |B| being below (|e| + 2) 2^-44): below 2^-94.4 |e| + 2^-95.
// For e = 0, A and B are the table's pair.
// The bound on LogAwayFromOne's error: below 2^-68.8 (see there).
constexpr double kAwayError = 0x1.4p-69;  // 2^-68.67

// log(x) for e != 0, where |A| >= |e| ln2 - 0.36 >= 0.33 |e| > |z|:
//   log1p(z) = z + z^2 Q(z), Q(z) = -1/2 + z/3 - z^2/4 + ... + z^5/7,
// hi + lo = FastTwoSum(A, z) (exact) + (B + z^2 Q(z)), the low parts summed
// in double. Its absolute errors, with |z| < 2^-9.41:
// - the series beyond z^7: below |z|^8/8 (1 + |z|) < 2^-78.3;
// - z^2 Q(z) (below 2^-19.83): the rounding of z^2, those of -1/2 + z/3
//   and of the last sum (2 2^-53 of Q, the rest far below) and of the
//   product, together below 4.01 2^-53 of it, 2^-70.83;
// - B: below 2^-84.3 for |e| <= 1075;
// - the two sums of the low parts: below 2^-72.8 each;
// - the widening 2^-50 |lo| (|lo| < 2^-43.5 + 2^-33.9 + 2^-19.83): below
//   2^-69.82;
// together below 2^-68.8.
[[gnu::always_inline]] inline Approximation LogAwayFromOne(const Reduced& r) {
  const double z = r.z;
  const double e_real = r.e;
  const double a = e_real * kLn2High + r.entry->minus_log_high;
  const double b = e_real * kLn2Low + r.entry->minus_log_low;
  const double zz = z * z;
  const double p01 = -0.5 + z * kLog1pSeries[0];
  const double p23 = kLog1pSeries[1] + z * kLog1pSeries[2];
  const double p45 = kLog1pSeries[3] + z * kLog1pSeries[4];
  const double quadratic = zz * (p01 + zz * (p23 + zz * p45));
  const DoubleDouble head = FastTwoSum(a, z);
  return {head.hi, (head.lo + b) + quadratic, kAwayError};
}

// Bounds on LogNearOne's error: per unit of |z| and per unit of |A|.
constexpr double kReducedError = 0x1p-69;
constexpr double kTableError = 0x1p-80;

// log(x) for e = 0, where the result may be as small as z: with z1 = z on
// the 2^-35 grid (26 bits, so z1^2 is exact) and z2 = z - z1 (|z2| <=
// min(|z|, 2^-36)), z^2 = z1^2 + z2 (z + z1) and
//   log(x) = A + B + z - z1^2/2 - z2 (z + z1)/2 + z^3 P(z) + (the tail),
// P(z) = 1/3 - z/4 + ... - z^5/8. hi + lo is A + z - z1^2/2 by two exact
// FastTwoSums (|A| > |z| + 2^-12 or A = 0, and |A + z| >= |z| > z1^2/2)
// plus B - z2 (z + z1)/2 + z^3 P(z), the low parts summed in double. The
// errors, in units of |z| (|z| < 2^-9.41):
// - P(z) in double: P is within 2^-11.4 of 1/3, its rounding and that of
//   1/3 err by less than 2.5 2^-53 of it, and z^2, z^3 and the product by 3
//   more, so the cubic (below 2^-20.41) errs by less than 2^-70.9;
// - the series beyond z^8: below |z|^8/9 (1 + |z|) < 2^-78.4;
// - z2 (z + z1)/2 (below 2^-36.4): two roundings, below 2^-88.4;
// - the four sums of the low parts: below 2^-71.4 and 2^-103.4 (|A| + |z|);
// - the widening 2^-50 |lo|: below 2^-70.4 + 2^-102 (|A| + |z|) + 2^-50 |B|;
// together below 2^-69.2. B is the table's low part (|B| <= 2^-43): its
// 2^-96, three roundings of sums through it and 2^-50 |B| are below 2^-92.4,
// and so below 2^-80.4 |A| (|A| > 2^-12, or A = B = 0): with the terms
// above, below 2^-80 |A|.
Approximation LogNearOne(const Reduced& r) {
  const double z = r.z;
  const double a = r.entry->minus_log_high;
  const double z1 = (z + kRoundTo2Pow35) - kRoundTo2Pow35;
  const double z2 = z - z1;                      // exact
  const double half_square_1 = (0.5 * z1) * z1;  // exact
  const double half_square_rest = (0.5 * z2) * (z + z1);

  // z^3 P(z) in Estrin's order (shorter dependency chains than Horner's).
  const double zz = z * z;
  const double p01 = kLog1pSeries[0] + z * kLog1pSeries[1];
  const double p23 = kLog1pSeries[2] + z * kLog1pSeries[3];
  const double p45 = kLog1pSeries[4] + z * kLog1pSeries[5];
  const double cubic = (zz * z) * (p01 + zz * (p23 + zz * p45));

  const DoubleDouble head = FastTwoSum(a, z);
  const DoubleDouble sum = FastTwoSum(head.hi, -half_square_1);
  const double lo =
      sum.lo +
      (head.lo + (r.entry->minus_log_low + (cubic - half_square_rest)));
  return {sum.hi, lo,
          kReducedError * exact::Abs(z) + kTableError * exact::Abs(a)};
}

// FromBits(bits) 2^scale, for the bits of a positive normal double, as z,
// the raised e and the table entry.
[[gnu::always_inline]] inline Reduced Reduce(std::uint64_t bits, int scale) {
  const std::uint64_t fraction = bits & exact::kFractionMask;
  const LogEntry& entry = kLogTable[(fraction + kIndexHalf) >> kIndexShift];
  const int e =
      static_cast<int>((bits + kExponentShift) >> 52) - kExponentBase + scale;

  // z 2^62 = (2^52 + fraction) k_i - 2^62 = fraction k_i + offset_i, below
  // 2^53 in magnitude, so its conversion is exact.
  const std::int64_t reduced =
      static_cast<std::int64_t>(fraction) * entry.reciprocal + entry.offset;
  return {static_cast<double>(reduced) * kReducedScale, e, &entry};
}

// The fast path: log(FromBits(bits) 2^scale) for the bits of a positive
// normal double.
Approximation LogFast(std::uint64_t bits, int scale) {
  const Reduced r = Reduce(bits, scale);
  return r.e != 0 ? LogAwayFromOne(r) : LogNearOne(r);
}

// The bits of a positive normal double (one unsigned compare).
bool IsPositiveNormal(std::uint64_t bits) {
  constexpr std::uint64_t kLeastNormalBits = std::uint64_t{1} << 52;
  constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << 52;
  return bits - kLeastNormalBits < kInfinityBits - kLeastNormalBits;
}

// The special values shared by Log and Log10, or nothing for a positive
// finite x.
std::optional<double> LogSpecialValue(double x) {
  if (exact::IsNan(x)) return exact::QuietNan(x);
  if (x == 0) return -exact::FromBits(std::uint64_t{0x7FF} << 52);
  if (x < 0) return exact::DefaultNan();
  if (exact::IsInf(x)) return x;
  return std::nullopt;
}

// log10(x) from the fast path's log(x): (hi + lo) / ln10 with hi times the
// 26-bit kInverseLn10High exact by Dekker's product (only hi is split), the
// rest in double. Against (hi + lo) / ln10 this errs by the truncation of
// 1/ln10 (2^-82 |hi|), the roundings of hi kInverseLn10Low, of the two sums
// (each below 2^-81.5 |hi|) and of lo kInverseLn10 (2^-52.4 |lo| with those
// of the sums); the widening 2^-50 of its low part adds below 2^-78.5 |hi| +
// 0.44 2^-50 |lo|. The terms in |hi| come to less than 2^-77 |hi|; those in
// |lo| to 0.63 2^-50 |lo| and log's error over ln10 to 0.4343 of it, both
// within 0.625 of log's bound, which covers 2^-50 |lo| and that error (the
// 0.005 2^-50 |lo| beyond 0.625 is far below the 0.19 of log's error that
// 0.625 leaves over 0.4343).
[[gnu::always_inline]] inline Approximation Log10FromLog(
    const Approximation& y) {
  const DoubleDouble split = Split(y.hi);
  const double product = y.hi * kInverseLn10High;
  const double product_error = (split.hi * kInverseLn10High - product) +
                               split.lo * kInverseLn10High;  // exact
  const double lo =
      product_error + (y.hi * kInverseLn10Low + y.lo * kInverseLn10);
  return {product, lo, 0.625 * y.widened + 0x1p-77 * exact::Abs(y.hi)};
}

// The correctly rounded log(x), or log10(x) when `decimal`, from the fast
// path's log(x) when that decides, or else from the slow path.
[[gnu::always_inline]] inline double RoundedLog(const Approximation& y,
                                                double x, bool decimal) {
  const Approximation value = decimal ? Log10FromLog(y) : y;
  double rounded = 0;
  if (RoundSumWithinIfDecided(value.hi, value.lo, value.widened, rounded)) {
    return rounded;
  }
  return SlowLog(x, decimal);
}

// RoundedLog for e = 0, kept out of line: the frequent path (e != 0) then
// needs no stack frame.
[[gnu::noinline]] double RoundedLogNearOne(const Reduced& r, double x,
                                           bool decimal) {
  return RoundedLog(LogNearOne(r), x, decimal);
}

// Log or Log10 of a positive normal x, given with its bits.
[[gnu::always_inline]] inline double LogOfNormal(std::uint64_t bits, double x,
                                                 bool decimal) {
  const Reduced r = Reduce(bits, 0);
  if (r.e == 0) return RoundedLogNearOne(r, x, decimal);
  return RoundedLog(LogAwayFromOne(r), x, decimal);
}

// Log or Log10 of x, whose bits are not those of a positive normal double;
// kept out of line, so that the frequent path needs no stack frame.
[[gnu::noinline]] double LogOfUnusual(double x, bool decimal) {
  if (const std::optional<double> special = LogSpecialValue(x)) {
    return *special;
  }
  const Approximation y = LogFast(exact::BitsOf(x * 0x1p54), -54);  // exact
  return RoundedLog(y, x, decimal);
}

}  // namespace

// The fixed-point log(x), or log10(x) when `decimal`: two Newton steps
// y += m exp(-y) - 1 from the fast path's log(m), then e ln2 added. Each step
// squares the error (over 2): from 2^-66 to 2^-133, then 2^-267 (2^21 units
// of 2^-288), with ExpOfSmall's error and the truncations (about 410 units
// a step) and e ln2's (below 1200 units) on top.
double SlowLog(double x, bool decimal) {
  const Decomposed d = Decompose(x);
  const Approximation start = LogFast(exact::BitsOf(d.m), 0);
  exact::SignedFixedPoint<kSlowLimbs> y =
      exact::SignedFixedFromDoubleDouble<kSlowLimbs>(start.hi, start.lo);
  const exact::FixedPoint<kSlowLimbs> m =
      exact::FixedFromDouble<kSlowLimbs>(d.m);
  const exact::SignedFixedPoint<kSlowLimbs> one = {
      exact::FixedFromInteger<kSlowLimbs>(1), false};
  for (int step = 0; step < 2; ++step) {
    const exact::FixedPoint<kSlowLimbs> e_minus_y =
        ExpOfSmall({y.magnitude, !y.negative});
    y = Add(y,
            Subtract(exact::SignedFixedPoint<kSlowLimbs>{Multiply(m, e_minus_y),
                                                         false},
                     one));
  }
  const std::uint32_t abs_e = static_cast<std::uint32_t>(d.e < 0 ? -d.e : d.e);
  exact::SignedFixedPoint<kSlowLimbs> result =
      Add(exact::SignedFixedPoint<kSlowLimbs>{MultiplySmall(kLn2Fixed, abs_e),
                                              d.e < 0},
          y);
  if (decimal) {
    result.magnitude = Multiply(result.magnitude, kInverseLn10Fixed);
  }
  constexpr std::uint32_t kError = std::uint32_t{1} << 22;
  return RoundAtLastLevel(result.magnitude,
                          exact::FixedFromUnits<kSlowLimbs>(kError), 0,
                          result.negative);
}

double Log(double x) {
  const std::uint64_t bits = exact::BitsOf(x);
  if (!IsPositiveNormal(bits)) return LogOfUnusual(x, false);
  return LogOfNormal(bits, x, false);
}

double Log10(double x) {
  const std::uint64_t bits = exact::BitsOf(x);
  if (!IsPositiveNormal(bits)) return LogOfUnusual(x, true);
  return LogOfNormal(bits, x, true);
}

}  // namespace elementary
