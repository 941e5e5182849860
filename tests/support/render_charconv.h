// SPDX-License-Identifier: MIT
// std::to_chars's fixed-point rendering, the reference the tests compare
// the renderer's own paths with; the program itself does not use it.
#ifndef TAVIMOR_TESTS_SUPPORT_RENDER_CHARCONV_H_
#define TAVIMOR_TESTS_SUPPORT_RENDER_CHARCONV_H_

#include <charconv>

#include "dialogue/render.h"

// `value` with `digits` digits after the point, by std::to_chars: any value
// but a NaN, any digit count up to kMaxFixedDigits.
inline char* RenderFixedByCharconv(char* out, double value, int digits) {
  return std::to_chars(out, out + dialogue::kMaxRenderedLength, value,
                       std::chars_format::fixed, digits)
      .ptr;
}

#endif  // TAVIMOR_TESTS_SUPPORT_RENDER_CHARCONV_H_
