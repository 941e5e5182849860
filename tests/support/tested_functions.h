// SPDX-License-Identifier: MIT
// What the tests of the elementary functions share: the seven functions as
// rows of a table, a fixed pseudo-random generator and the comparison of
// results bit for bit. Tests, benchmarks and check programs only.
#ifndef TAVIMOR_TESTS_SUPPORT_TESTED_FUNCTIONS_H_
#define TAVIMOR_TESTS_SUPPORT_TESTED_FUNCTIONS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "elementary/elementary.h"
#include "exact/bits.h"

namespace elementary {

// How f(-x) follows from f(x): -f(x), f(x), or not at all.
enum class Symmetry { kOdd, kEven, kNone };

// One function of one double, with what the tests need to know of it.
struct NamedFunction {
  std::string_view name;
  double (*function)(double);
  Symmetry symmetry;
  // A trigonometric function: the degree operations pass it converted angles.
  bool takes_angles;
};

inline constexpr std::size_t kFunctionCount = 7;

// Our seven functions, in the order sin, cos, tan, exp, log, log10, cbrt.
inline constexpr std::array<NamedFunction, kFunctionCount> kOurFunctions = {
    {{"sin", Sin, Symmetry::kOdd, true},
     {"cos", Cos, Symmetry::kEven, true},
     {"tan", Tan, Symmetry::kOdd, true},
     {"exp", Exp, Symmetry::kNone, false},
     {"log", Log, Symmetry::kNone, false},
     {"log10", Log10, Symmetry::kNone, false},
     {"cbrt", Cbrt, Symmetry::kOdd, false}}};

// The rows of `rows` with their functions replaced, row for row, by
// `functions`: another implementation of the same seven functions.
constexpr std::array<NamedFunction, kFunctionCount> WithFunctions(
    std::array<NamedFunction, kFunctionCount> rows,
    const std::array<double (*)(double), kFunctionCount>& functions) {
  for (std::size_t i = 0; i < kFunctionCount; ++i) {
    rows[i].function = functions[i];
  }
  return rows;
}

// The bits of `value`, with every NaN given the same bits: results are
// compared and hashed as "a NaN", whatever its sign and payload.
inline std::uint64_t ResultBits(double value) {
  return value != value ? std::uint64_t{0x7FF8000000000000}
                        : exact::BitsOf(value);
}

// True when two results are the same double, bit for bit (so 0 and -0
// differ), or both NaN.
inline bool SameResult(double a, double b) {
  return ResultBits(a) == ResultBits(b);
}

// SplitMix64: a fixed sequence of 64-bit numbers from a seed, the same on
// every platform and library.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace elementary

#endif  // TAVIMOR_TESTS_SUPPORT_TESTED_FUNCTIONS_H_
