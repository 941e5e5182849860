// SPDX-License-Identifier: MIT
// Exact rendering of numbers inside result texts, independent of the locale.
// Every renderer writes into a buffer the caller provides, with room for
// kMaxRenderedLength bytes, and returns the end of what it wrote.
#ifndef TAVIMOR_DIALOGUE_RENDER_H_
#define TAVIMOR_DIALOGUE_RENDER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dialogue {

// The most digits after the point a conversion may ask for.
inline constexpr int kMaxFixedDigits = 32;

// The most bytes one rendered number takes: a sign, the 309 integer digits
// of the largest double, the point and kMaxFixedDigits digits.
inline constexpr std::size_t kMaxRenderedLength = 1 + 309 + 1 + kMaxFixedDigits;

// Renders `value` in fixed-point form with `digits` (0 to kMaxFixedDigits)
// digits after the point: the exact binary value rounded half to even, a "-"
// whenever the sign bit is set ("-0.0"), "inf" or "-inf" for the infinities
// and "-nan" for every NaN, whatever its sign bit.
char* RenderFixed(char* out, double value, int digits);

// The most digits after the point the exact integer path takes.
inline constexpr int kMaxIntegerDigits = 6;

// Whether RenderFixed's exact integer path may take `digits` digits: 0 to
// kMaxIntegerDigits.
constexpr bool IntegerPathTakesDigits(int digits) {
  return digits >= 0 && digits <= kMaxIntegerDigits;
}

// Whether RenderFixed renders `value` with `digits` digits by its exact
// integer path: for the digit counts it takes, the values below
// 2^53 / 10^digits in magnitude, whose scaled value fits 64 bits (the
// tiniest, subnormals included, round to zero or one last place). Every
// other value but a NaN takes the general path, RenderFixedByBigIntegers.
bool TakesIntegerPath(double value, int digits);

// RenderFixed for a digit count fixed when compiling, one the integer path
// takes: the integer path with its divisions by 10^kDigits by a constant,
// and the rest as RenderFixed. Instantiated for each count in render.cpp.
template <int kDigits>
char* RenderFixedWith(char* out, double value);

// The general path of RenderFixed, in exact whole-number arithmetic: any
// value but a NaN, any digit count up to kMaxFixedDigits.
char* RenderFixedByBigIntegers(char* out, double value, int digits);

// Renders a whole number in decimal, the most negative value included.
char* RenderWhole(char* out, std::int64_t value);

// What a conversion of a result text takes.
enum class ValueKind { kReal, kWhole };

// The value for a real conversion ("%f"), and for a whole one ("%i").
struct Real {
  explicit constexpr Real(double number) : value(number) {}
  double value;
};
struct Whole {
  explicit constexpr Whole(std::int64_t number) : value(number) {}
  std::int64_t value;
};

// One conversion specification of a result text ("%f", "%0.1f", "%.2f",
// "%0.4f", "%0.1i", "%0.1lli" and the like).
struct Conversion {
  std::size_t length;  // bytes of the text it takes; 0 when none starts there
  ValueKind kind;
  int digits;  // after the point, for a real
};

// Reads the conversion at the start of `text`: "%", any "0" flags, an
// optional precision ".N", any "l" modifiers, then "f" (a real, 6 digits
// when no precision is given) or "i" (a whole number). The "0" flag has no
// effect, as no conversion carries a field width. Anything else, a
// precision above kMaxFixedDigits included, is no conversion (length 0).
constexpr Conversion ReadConversion(std::string_view text) {
  constexpr Conversion kNone = {0, ValueKind::kReal, 0};
  std::size_t i = 1;  // past the "%"
  while (i < text.size() && text[i] == '0') ++i;
  int digits = -1;
  if (i < text.size() && text[i] == '.') {
    digits = 0;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      digits = digits * 10 + (text[i] - '0');
      if (digits > kMaxFixedDigits) return kNone;
    }
  }
  while (i < text.size() && text[i] == 'l') ++i;
  if (i >= text.size()) return kNone;
  if (text[i] == 'f') {
    return {i + 1, ValueKind::kReal, digits < 0 ? 6 : digits};
  }
  if (text[i] == 'i') return {i + 1, ValueKind::kWhole, 0};
  return kNone;
}

// The most conversions a result text holds; "%" signs after them are text.
inline constexpr int kMaxConversions = 4;

// A result text split into its literal runs and its conversions, once (at
// compile time for a constant): literals[0], conversions[0], literals[1],
// ..., literals[count]. A "%" that starts no conversion stays in its run.
struct ResultText {
  std::string_view text;  // the whole text, as written
  std::string_view literals[kMaxConversions + 1] = {};
  Conversion conversions[kMaxConversions] = {};
  int count = 0;

  // Implicit, so that a table row or a constant can be written as a literal.
  constexpr ResultText(
      const char* written)  // NOLINT(google-explicit-constructor)
      : text(written) {
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '%' || count == kMaxConversions) continue;
      const Conversion conversion = ReadConversion(text.substr(i));
      if (conversion.length == 0) continue;
      literals[count] = text.substr(run_start, i - run_start);
      conversions[count] = conversion;
      ++count;
      run_start = i + conversion.length;
      i = run_start - 1;
    }
    literals[count] = text.substr(run_start);
  }

  // The text from literal run `piece` (0 to count) to its end, as written:
  // what is printed when the values run out before conversion `piece`.
  constexpr std::string_view Tail(int piece) const {
    return text.substr(
        static_cast<std::size_t>(literals[piece].data() - text.data()));
  }

  // The most bytes the text prints with its first `values` conversions
  // filled and the rest as written.
  constexpr std::size_t MostPrinted(int values) const {
    std::size_t most = Tail(values).size();
    for (int i = 0; i < values; ++i) {
      most += literals[i].size() + kMaxRenderedLength;
    }
    return most;
  }
};

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_RENDER_H_
