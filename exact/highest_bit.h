// SPDX-License-Identifier: MIT
#ifndef TAVIMOR_EXACT_HIGHEST_BIT_H_
#define TAVIMOR_EXACT_HIGHEST_BIT_H_

#include <cstdint>

namespace exact {

// The position of the highest set bit of `value` (0 for 1, 63 for 2^63), or
// -1 when `value` is 0.
inline int HighestSetBit(std::uint64_t value) {
#if defined(__GNUC__)
  return value == 0 ? -1 : 63 - __builtin_clzll(value);
#else
  int position = -1;
  for (int step = 32; step > 0; step /= 2) {
    if (value >> step != 0) {
      value >>= step;
      position += step;
    }
  }
  return value != 0 ? position + 1 : -1;
#endif
}

}  // namespace exact

#endif  // TAVIMOR_EXACT_HIGHEST_BIT_H_
