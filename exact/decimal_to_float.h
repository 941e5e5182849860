// SPDX-License-Identifier: MIT
// The exact conversion of a decimal number to the nearest float, in integer
// arithmetic alone: no floating-point environment, no rounding mode.
#ifndef TAVIMOR_EXACT_DECIMAL_TO_FLOAT_H_
#define TAVIMOR_EXACT_DECIMAL_TO_FLOAT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace exact {

// The most significant digits DecimalToFloat takes.
inline constexpr std::size_t kMaxDecimalDigits = 256;

// The digits a number needs before a sticky digit after them can no longer
// move it across a midpoint between two floats: those midpoints have at
// most 113 significant digits.
inline constexpr std::size_t kMinStickyDigits = 113;

// The float nearest to `digits` (1 to kMaxDecimalDigits decimal digits, the
// first nonzero) times 10^exponent, ties to even. `sticky` says that a
// nonzero digit follows the given ones (meaningful with at least
// kMinStickyDigits of them): the value is then a little above, and a tie
// rounds up. Beyond the largest float it rounds to infinity, below half the
// smallest subnormal to zero, as IEEE rounding does.
float DecimalToFloat(std::string_view digits, bool sticky,
                     std::int64_t exponent);

}  // namespace exact

#endif  // TAVIMOR_EXACT_DECIMAL_TO_FLOAT_H_
