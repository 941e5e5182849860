// Pure parsers for the numbers a user types: each looks at the start of a
// stretch of input and says how much of it forms a number and what it is.
#ifndef TAVIMOR_DIALOGUE_NUMBER_PARSE_H_
#define TAVIMOR_DIALOGUE_NUMBER_PARSE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class ParseStatus {
  kNumber,      // `value` holds the number, `length` bytes form it
  kNotANumber,  // no number starts here; `length` is 0
  kOutOfRange,  // `length` bytes form a whole number too wide for its type
};

template <typename T>
struct Parsed {
  ParseStatus status;
  T value;
  std::size_t length;
};

/// How the digits of a whole number pick their base.
enum class WholeBase {
  kPrefixed,  // "0x"/"0X" hexadecimal, a leading "0" octal, else decimal
  kDecimal,   // decimal only; leading zeros are plain zeros
};

/// True for every byte that can continue some number: a reader must see the
/// first byte past such a run (or the end of input) before parsing it.
bool IsNumberByte(char c);

/// Parses the longest prefix of `text` that forms a whole number: an optional
/// sign, then digits in the base `base` picks. A value outside [min, max]
/// still consumes its digits and reports kOutOfRange.
Parsed<std::int64_t> ParseWhole(std::string_view text, WholeBase base,
                                std::int64_t min, std::int64_t max);

/// Parses the longest prefix of `text` that forms a decimal real: an optional
/// sign, digits with at most one ".", and an optional exponent. The value is
/// rounded once to the nearest float (ties to even); beyond the float range
/// it rounds to infinity, and below it to zero, keeping the sign.
Parsed<float> ParseReal(std::string_view text);

#endif  // TAVIMOR_DIALOGUE_NUMBER_PARSE_H_
