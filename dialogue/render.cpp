#include "dialogue/render.h"

#include <charconv>

namespace {

// Enough for every digit of the largest double and any precision we print.
constexpr std::size_t kRenderBufferSize = 512;

bool IsConversionFlag(char c) { return c == '0'; }

}  // namespace

std::string RenderFixed(double value, int digits) {
  char buffer[kRenderBufferSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, digits);
  return std::string(buffer, result.ptr);
}

std::string RenderWhole(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatText(std::string_view text,
                       std::initializer_list<FormatArg> args) {
  std::string out;
  const FormatArg* next = args.begin();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out += text[i++];
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && IsConversionFlag(text[j])) ++j;
    int precision = -1;
    if (j < text.size() && text[j] == '.') {
      precision = 0;
      for (++j; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
        precision = precision * 10 + (text[j] - '0');
      }
    }
    while (j < text.size() && text[j] == 'l') ++j;
    const char conversion = j < text.size() ? text[j] : '\0';
    if ((conversion == 'f' || conversion == 'i') && next != args.end()) {
      out += conversion == 'f'
                 ? RenderFixed(next->real, precision < 0 ? 6 : precision)
                 : RenderWhole(next->whole);
      ++next;
      i = j + 1;
    } else {
      out += text[i++];  // not a conversion we fill: keep it as written
    }
  }
  return out;
}
