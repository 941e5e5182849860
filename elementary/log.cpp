// SPDX-License-Identifier: MIT
#include <optional>

#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "elementary/log_table.h"
#include "elementary/slow_paths.h"
#include "elementary/undecided.h"
#include "elementary/wide.h"
#include "exact/bits.h"

// log(x) for x = m 2^e, m in [1, 2): with i the integer nearest to 128 (m - 1)
// and r_i the 26-bit double nearest to 1 / (1 + i/128),
//   log(x) = e ln2 + log(m r_i) - log(r_i),
// where z = m r_i - 1 is exact in double-double and |z| < 2^-8 + 2^-26
// (below 2^-7.99, which the bounds below allow for). From i = 54
// on (m > sqrt(2)) the table holds -log(r_i) - ln2 and e is raised by one, so
// that for x near 1 the terms do not cancel; for i = 0 and i = 128 the table
// term is zero and log(x) = log1p(z) with z = x - 1 exactly.
namespace elementary {
namespace {

// A positive finite x as m 2^e with m in [1, 2), subnormals included.
struct Decomposed {
  double m;
  int e;
  std::uint64_t fraction;  // the 52 fraction bits of m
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
      e + exact::BiasedExponent(x) - exact::kExponentBias, fraction};
}

// log(x) as a double-double and a bound on its absolute error.
struct Approximation {
  DoubleDouble value;
  double error;
};

// The fast path for positive finite x. Its error, against the exact log(x):
// log1p(z) = z - z^2/2 + z^3 P(z) with z^2 exact, P of degree 6 (truncation
// below 2^-75.3 |z|) evaluated in double: the cubic term (below |z|^3/3)
// errs by less than 4 2^-53 of itself and the sums of the low parts by 2^-53
// of it, together below 2^-68.4 |z|; the double-double table, e ln2 (to 2^-94
// of it) and the additions add below 2^-99 of the result.
Approximation LogFast(double x) {
  const Decomposed d = Decompose(x);
  const int i = static_cast<int>((d.fraction + (std::uint64_t{1} << 44)) >> 45);
  const LogEntry& entry = kLogTable[i];
  const int e = d.e + (i >= kFirstRaisedIndex ? 1 : 0);

  // z = m r_i - 1 exactly, without a TwoProduct: with m = m_high + m_low,
  // m_high of 27 bits and m_low of 26, both products with the 26-bit r_i
  // are exact, and m_high r_i is within 2^-7 of 1, so subtracting 1 is too.
  const std::uint64_t low_bits = (std::uint64_t{1} << 26) - 1;
  const double m_high = exact::FromBits(exact::BitsOf(d.m) & ~low_bits);
  const double m_low = d.m - m_high;
  const DoubleDouble z = TwoSum(m_high * entry.r - 1.0, m_low * entry.r);

  // log1p(z) = z - z^2/2 + z^3 P(z), P(z) = 1/3 - z/4 + ... + z^6/9 in
  // Estrin's order (shorter dependency chains than Horner's).
  const double h = z.hi;
  const DoubleDouble square = TwoProduct(h, h);
  const double h2 = square.hi;
  const double a0 = 0x1.5555555555555p-2 - h * 0x1p-2;
  const double a1 = 0x1.999999999999ap-3 - h * 0x1.5555555555555p-3;
  const double a2 = 0x1.2492492492492p-3 - h * 0x1p-3;
  const double cubic =
      h2 * h * (a0 + h2 * (a1 + h2 * (a2 + h2 * 0x1.c71c71c71c71cp-4)));
  const DoubleDouble head = FastTwoSum(h, -0.5 * h2);
  const double tail = head.lo + (z.lo - (0.5 * square.lo + h * z.lo) + cubic);
  const DoubleDouble log1p = FastTwoSum(head.hi, tail);

  // |table| >= |log1p| or table = 0 (|z| <= 2^-8 / (1 + i/128)), and
  // |e ln2| >= ln2 > |table + log1p|: each sum's high part is exact, the low
  // parts are below 2^-52 of the result.
  const DoubleDouble table = entry.minus_log;
  const DoubleDouble s1 = FastTwoSum(table.hi, log1p.hi);
  const double lo1 = s1.lo + (table.lo + log1p.lo);
  DoubleDouble sum = FastTwoSum(s1.hi, lo1);
  if (e != 0) {
    const DoubleDouble s2 = FastTwoSum(e * kLn2High, s1.hi);
    sum = FastTwoSum(s2.hi, s2.lo + (e * kLn2Low + lo1));
  }
  return {sum, exact::Abs(z.hi) * 0x1p-67 + exact::Abs(sum.hi) * 0x1p-98};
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

}  // namespace

// The fixed-point log(x), or log10(x) when `decimal`: two Newton steps
// y += m exp(-y) - 1 from the fast path's log(m), then e ln2 added. Each step
// squares the error (over 2): from 2^-66 to 2^-133, then 2^-267 (2^21 units
// of 2^-288), with ExpOfSmall's error and the truncations (about 410 units
// a step) and e ln2's (below 1200 units) on top.
double SlowLog(double x, bool decimal) {
  const Decomposed d = Decompose(x);
  const Approximation start = LogFast(d.m);
  SignedWide y = SignedWideFromDoubleDouble(start.value.hi, start.value.lo);
  const Wide m = WideFromDouble(d.m);
  for (int step = 0; step < 2; ++step) {
    const Wide e_minus_y = ExpOfSmall({y.magnitude, !y.negative});
    const SignedWide residual =
        Subtract(SignedWide{Multiply(m, e_minus_y), false},
                 SignedWide{WideFromInteger(1), false});
    y = Add(y, residual);
  }
  const std::uint32_t abs_e = static_cast<std::uint32_t>(d.e < 0 ? -d.e : d.e);
  SignedWide result =
      Add(SignedWide{MultiplySmall(kLn2Wide, abs_e), d.e < 0}, y);
  if (decimal) result.magnitude = Multiply(result.magnitude, kInverseLn10Wide);
  constexpr std::uint32_t kError = std::uint32_t{1} << 22;
  const std::optional<double> decided = exact::RoundIfDecided(
      result.magnitude, exact::FixedFromUnits<kWideLimbs>(kError), 0,
      result.negative);
  if (decided) return *decided;
  CountUndecided();
  return exact::ToDouble(result.magnitude, 0, result.negative);
}

double Log(double x) {
  // One compare lets positive normal x through; LogSpecialValue sorts out
  // the others (subnormals are positive finite, and go on).
  constexpr std::uint64_t kLeastNormalBits = std::uint64_t{1} << 52;
  constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << 52;
  if (exact::BitsOf(x) - kLeastNormalBits >= kInfinityBits - kLeastNormalBits) {
    if (const std::optional<double> special = LogSpecialValue(x)) {
      return *special;
    }
  }
  const Approximation y = LogFast(x);
  const std::optional<double> decided =
      RoundSumIfDecided(y.value.hi, y.value.lo, y.error);
  return decided ? *decided : SlowLog(x, false);
}

double Log10(double x) {
  if (const std::optional<double> special = LogSpecialValue(x)) return *special;
  const Approximation y = LogFast(x);
  // The product adds below 2^-101 of the result.
  const DoubleDouble y10 = Mul(y.value, kInverseLn10);
  const std::optional<double> decided = RoundSumIfDecided(
      y10.hi, y10.lo, y.error * 0.4343 + exact::Abs(y10.hi) * 0x1p-98);
  return decided ? *decided : SlowLog(x, true);
}

}  // namespace elementary
