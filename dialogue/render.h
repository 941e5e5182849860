// Exact rendering of numbers inside result texts, independent of the locale.
#ifndef TAVIMOR_DIALOGUE_RENDER_H_
#define TAVIMOR_DIALOGUE_RENDER_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Renders `value` in fixed-point form with `digits` digits after the point:
/// the exact binary value rounded half to even, a "-" whenever the sign bit
/// is set, and "inf" or "nan" (with that sign) for non-finite values.
std::string RenderFixed(double value, int digits);

/// Renders a whole number in decimal, the most negative value included.
std::string RenderWhole(std::int64_t value);

/// One value for a conversion of a result text.
struct FormatArg {
  enum class Kind { kReal, kWhole } kind;
  double real;
  std::int64_t whole;
};

inline FormatArg Real(double value) {
  return {FormatArg::Kind::kReal, value, 0};
}
inline FormatArg Whole(std::int64_t value) {
  return {FormatArg::Kind::kWhole, 0.0, value};
}

/// Fills the conversions of `text` ("%f", "%0.1f", "%.2f", "%0.4f", "%0.1i",
/// "%0.1lli" and the like) with `args` in order: "f" takes a real and renders
/// it with the given precision (6 when none is given), "i" a whole number.
/// The "0" flag has no effect, as no conversion carries a field width.
std::string FormatText(std::string_view text,
                       std::initializer_list<FormatArg> args);

#endif  // TAVIMOR_DIALOGUE_RENDER_H_
