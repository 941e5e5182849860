// SPDX-License-Identifier: MIT
// The arithmetic behind the whole-number operations, free of the dialogue.
#ifndef TAVIMOR_OPERATIONS_WHOLE_NUMBERS_H_
#define TAVIMOR_OPERATIONS_WHOLE_NUMBERS_H_

#include <cstdint>
#include <optional>

namespace operations {

// The remainder of `dividend` divided by `divisor`, truncating toward zero,
// so it has the sign of the dividend. Nothing for a zero divisor; a divisor
// of -1 gives 0 for every dividend, the most negative one included.
std::optional<std::int32_t> Remainder(std::int32_t dividend,
                                      std::int32_t divisor);

// What raising a whole number to a whole power gives.
struct PowerResult {
  enum class Kind {
    kValue,     // `value` holds the power
    kOverflow,  // the true power lies outside the signed 64-bit range
    kNoWhole,   // the power is no whole number (or divides by zero)
  } kind;
  std::int64_t value;
};

// `base` to the power `exponent`, exact, in at most 63 multiplications for
// any exponent. Any base to the power 0 is 1 (0 to the power 0 too). A
// negative exponent has a whole result only for base 1 (1) and base -1 (1 or
// -1 as the exponent is even or odd); every other base gives kNoWhole.
PowerResult Power(std::int64_t base, std::int64_t exponent);

}  // namespace operations

#endif  // TAVIMOR_OPERATIONS_WHOLE_NUMBERS_H_
