// SPDX-License-Identifier: MIT
// Checks the exact layer on 64-bit values derived from every one of the 2^32
// bit patterns, against references outside it: the machine's conversion of
// a 64-bit integer to double (correctly rounded), long double where it holds
// 64 bits (the value exactly, scaled exactly by a power of two, rounded once
// to double), and the compiler's 128-bit product. Rounds each value as a
// Uint128 and as limbs at many alignments, near 1, in the subnormals and
// past the largest double, with and without a sticky bit below it. Runs on
// up to eight threads (or TAVIMOR_THREADS); prints, per check, the values
// seen and the faults, the first few faults in full and the time taken.
// Exits 1 on any fault, and 77 (skipped) when a reference is missing here.
#include <array>
#include <atomic>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "exact/bits.h"
#include "exact/natural.h"
#include "exact/rounding.h"
#include "exact/uint128.h"
#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/exhaustive/tally.h"

namespace {

using exact::Uint128;
using exhaustive::kBlockSize;
using exhaustive::kPatterns;
constexpr unsigned kMostThreads = 8;  // the machine is shared
constexpr int kExitSkipped = 77;

// Multiplying by an odd constant maps the 32-bit patterns to 64-bit values
// one to one, with the trailing zeros of the pattern; shifted right by 0 to
// 63 places they have every width, and exact ties at every rounding place.
constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;

// Long double holds every 64-bit value exactly, and every power of two the
// checks scale by.
constexpr bool kHaveWideLongDouble = LDBL_MANT_DIG >= 64;
#if defined(__SIZEOF_INT128__)
constexpr bool kHaveNativeProduct = true;
#else
constexpr bool kHaveNativeProduct = false;
#endif

// The highest bit places the scaled values reach: from below half the least
// subnormal to the normals, and from below the largest double to past it.
constexpr int kLowTopFirst = -1080;
constexpr int kLowTopCount = 81;  // to -1000
constexpr int kHighTopFirst = 960;
constexpr int kHighTopCount = 65;  // to 1024

// The powers of two the long double reference scales by: enough for a value
// of 1 to 64 bits reaching any of the places above, sticky bits included.
constexpr int kLeastPower = kLowTopFirst - 63 - 63;
constexpr int kMostPower = kHighTopFirst + kHighTopCount;
long double power_of_two[kMostPower - kLeastPower + 1];

long double PowerOfTwoLong(int k) { return power_of_two[k - kLeastPower]; }

enum Check {
  kUint128NearOne,
  kLimbsNearOne,
  kUint128Subnormals,
  kLimbsPastTheTop,
  kSticky,
  kProduct,
  kShiftRightRounded,
  kCheckCount,
};

constexpr const char* kCheckNames[kCheckCount] = {
    "RoundToDouble of a Uint128 near 1 against the hardware conversion",
    "RoundToDouble of limbs near 1 against the hardware conversion",
    "RoundToDouble of a Uint128 into the subnormals against long double",
    "RoundToDouble of limbs past the largest double against long double",
    "RoundToDouble with a sticky bit against long double",
    "MultiplyByHalves against the native 128-bit product",
    "ShiftRightRounded of a Natural<4> against RoundAt of a Uint128",
};

// The values each check saw, and the faults of each.
struct Tally {
  std::atomic<std::uint64_t> seen[kCheckCount]{};
  std::array<exhaustive::Tally, kCheckCount> faults;
};

// The values one block saw, added to the tally once at its end.
struct Counts {
  std::uint64_t seen[kCheckCount] = {};
};

// The line a fault of `check` prints: its pattern, the check, then what.
#define TAVIMOR_FAULT_LINE(what) "pattern 0x%08" PRIx32 ", %s: " what "\n"

// Compares a rounding with its reference, bit for bit.
void CheckDouble(Tally& tally, Counts& counts, Check check,
                 std::uint32_t pattern, std::uint64_t value, int exponent,
                 double ours, double reference) {
  ++counts.seen[check];
  if (exact::BitsOf(ours) == exact::BitsOf(reference)) return;
  tally.faults[check].Fault(
      TAVIMOR_FAULT_LINE("0x%016" PRIx64 " * 2^%d gives %a, the reference %a"),
      pattern, kCheckNames[check], value, exponent, ours, reference);
}

// value * 2^shift as 128 bits, for shift 0 to 63.
Uint128 Placed(std::uint64_t value, int shift) {
  return {shift == 0 ? 0 : value >> (64 - shift), value << shift};
}

// value * 2^shift as six limbs, least significant first, for shift 0 to 95:
// the value across three or four of them, a zero limb above.
struct SixLimbs {
  std::uint32_t limb[6];
};

SixLimbs PlacedInLimbs(std::uint64_t value, int shift) {
  SixLimbs a{};
  const int first = shift / 32;
  const int rest = shift % 32;
  const std::uint64_t low = value << rest;
  a.limb[first] = static_cast<std::uint32_t>(low);
  a.limb[first + 1] = static_cast<std::uint32_t>(low >> 32);
  a.limb[first + 2] =
      rest == 0 ? 0 : static_cast<std::uint32_t>(value >> (64 - rest));
  return a;
}

exact::Limbs View(const SixLimbs& a) { return {a.limb, 6}; }

double WithSign(double x, bool negative) { return negative ? -x : x; }

// The long double reference: value * 2^exponent rounded once to double.
double Reference(std::uint64_t value, int exponent, bool negative) {
  const long double scaled =
      static_cast<long double>(value) * PowerOfTwoLong(exponent);
  return WithSign(static_cast<double>(scaled), negative);
}

// The roundings of one value: near 1 against the hardware conversion, and
// scaled to the ends of the range against long double.
void CheckValue(Tally& tally, Counts& counts, std::uint32_t pattern,
                std::uint64_t value, int index) {
  const bool negative = ((pattern >> index) & 1) != 0;
  const int shift = static_cast<int>((pattern >> 6) % 64);
  const int alignment = static_cast<int>((pattern / 4096 + 32 * index) % 96);
  const double hardware = WithSign(static_cast<double>(value), negative);
  CheckDouble(tally, counts, kUint128NearOne, pattern, value, 0,
              exact::RoundToDouble(Placed(value, shift), -shift, negative),
              hardware);
  const SixLimbs limbs = PlacedInLimbs(value, alignment);
  CheckDouble(tally, counts, kLimbsNearOne, pattern, value, 0,
              exact::RoundToDouble(View(limbs), -alignment, negative),
              hardware);
  const int top = exact::HighestSetBit(value);
  if (!kHaveWideLongDouble || top < 0) return;
  const int low = kLowTopFirst + static_cast<int>(pattern % kLowTopCount) - top;
  const int high =
      kHighTopFirst + static_cast<int>((pattern >> 12) % kHighTopCount) - top;
  CheckDouble(tally, counts, kUint128Subnormals, pattern, value, low,
              exact::RoundToDouble(Uint128{0, value}, low, negative),
              Reference(value, low, negative));
  CheckDouble(tally, counts, kLimbsPastTheTop, pattern, value, high,
              exact::RoundToDouble(View(limbs), high - alignment, negative),
              Reference(value, high, negative));
  // A nonzero remainder below the value: a 1 far enough down that no
  // rounding boundary lies between it and the value.
  if (top == 63) return;
  const int exponent = (pattern & 4) != 0 ? low : high;
  const int room = 63 - top;
  CheckDouble(tally, counts, kSticky, pattern, value, exponent,
              exact::RoundToDouble(Uint128{0, value}, exponent, negative, true),
              Reference((value << room) | 1, exponent - room, negative));
}

void CheckProduct(Tally& tally, Counts& counts, std::uint32_t pattern,
                  std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  ++counts.seen[kProduct];
  __extension__ using Native = unsigned __int128;
  const Native native = static_cast<Native>(a) * b;
  const Uint128 ours = exact::MultiplyByHalves(a, b);
  if (ours.high == static_cast<std::uint64_t>(native >> 64) &&
      ours.low == static_cast<std::uint64_t>(native)) {
    return;
  }
  tally.faults[kProduct].Fault(
      TAVIMOR_FAULT_LINE("0x%016" PRIx64 " * 0x%016" PRIx64
                         " gives 0x%016" PRIx64 ":%016" PRIx64),
      pattern, kCheckNames[kProduct], a, b, ours.high, ours.low);
#else
  (void)tally, (void)counts, (void)pattern, (void)a, (void)b;
#endif
}

exact::Natural<4> NaturalFrom(const Uint128& n) {
  exact::Natural<4> natural;
  natural.limb[0] = static_cast<std::uint32_t>(n.low);
  natural.limb[1] = static_cast<std::uint32_t>(n.low >> 32);
  natural.limb[2] = static_cast<std::uint32_t>(n.high);
  natural.limb[3] = static_cast<std::uint32_t>(n.high >> 32);
  natural.size = 4;
  exact::Trim(natural);
  return natural;
}

// n / 2^bits rounded, both ways: at most 2^64, which RoundAt gives as 0.
void CheckShiftRightRounded(Tally& tally, Counts& counts, std::uint32_t pattern,
                            const Uint128& n, int bits) {
  ++counts.seen[kShiftRightRounded];
  exact::Natural<4> natural = NaturalFrom(n);
  exact::ShiftRightRounded(natural, bits);
  const std::uint64_t rounded = exact::RoundAt(n, bits);
  // RoundAt wraps 2^64 to 0; a nonzero kept part tells it from a true 0.
  const Uint128 expected = {
      rounded == 0 && exact::HighestSetBit(n) >= bits ? 1u : 0u, rounded};
  const Uint128 ours = {natural.size > 2 ? natural.limb[2] : 0,
                        exact::LimbAt(exact::View(natural), 0) |
                            exact::LimbAt(exact::View(natural), 1) << 32};
  if (natural.size <= 3 && ours.high == expected.high &&
      ours.low == expected.low) {
    return;
  }
  tally.faults[kShiftRightRounded].Fault(
      TAVIMOR_FAULT_LINE("0x%016" PRIx64 ":%016" PRIx64
                         " / 2^%d gives %d limbs, 0x%" PRIx64 ":%016" PRIx64
                         ", RoundAt 0x%016" PRIx64),
      pattern, kCheckNames[kShiftRightRounded], n.high, n.low, bits,
      natural.size, ours.high, ours.low, expected.low);
}

void CheckBlock(Tally& tally, std::uint64_t block) {
  Counts counts;
  for (std::uint64_t i = 0; i < kBlockSize; ++i) {
    const auto pattern = static_cast<std::uint32_t>(block * kBlockSize + i);
    const std::uint64_t spread = pattern * kSpread;
    const std::uint64_t shifted = spread >> (pattern % 64);
    // The complement is 64 bits wide, with leading ones: roundings that
    // carry past the top.
    const std::uint64_t values[] = {shifted, ~shifted};
    for (int index = 0; index < 2; ++index) {
      CheckValue(tally, counts, pattern, values[index], index);
    }
    CheckProduct(tally, counts, pattern, spread, shifted);
    CheckProduct(tally, counts, pattern, spread, ~shifted);
    CheckShiftRightRounded(tally, counts, pattern, {shifted, spread},
                           64 + static_cast<int>(pattern % 64));
    CheckShiftRightRounded(tally, counts, pattern, {0, ~shifted},
                           1 + static_cast<int>((pattern >> 6) % 64));
  }
  for (int check = 0; check < kCheckCount; ++check) {
    tally.seen[check].fetch_add(counts.seen[check]);
  }
}

}  // namespace

int main() {
  for (int k = kLeastPower; k <= kMostPower; ++k) {
    power_of_two[k - kLeastPower] = std::ldexp(1.0L, k);
  }
  const unsigned thread_count = exhaustive::ThreadCount(kMostThreads);
  Tally tally;
  const double seconds = exhaustive::ForEachBlock(
      exhaustive::kBlocks, thread_count,
      [&tally](std::uint64_t block) { CheckBlock(tally, block); });
  std::uint64_t faults = 0;
  for (int check = 0; check < kCheckCount; ++check) {
    faults += tally.faults[check].faults();
    std::printf("%s: %" PRIu64 " checked, %" PRIu64 " faults\n",
                kCheckNames[check], tally.seen[check].load(),
                tally.faults[check].faults());
  }
  std::printf("values from all %" PRIu64 " patterns, %u threads, %.1f s\n",
              kPatterns, thread_count, seconds);
  if (faults != 0) return 1;
  if (!kHaveWideLongDouble) {
    std::printf("skipped: long double holds fewer than 64 bits here\n");
  }
  if (!kHaveNativeProduct) {
    std::printf("skipped: no native 128-bit product here\n");
  }
  return kHaveWideLongDouble && kHaveNativeProduct ? 0 : kExitSkipped;
}
