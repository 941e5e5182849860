// The number readers: a token stream over the session's input bytes.
#include <limits>

#include "dialogue/dialogue.h"
#include "dialogue/number_parse.h"

namespace {

constexpr std::string_view kNotANumber =
    "Not a Number! Please Enter a Number: ";
constexpr std::string_view kOutOfRange =
    "Out of Range! Please Enter Another Number: ";

constexpr std::size_t kReadChunkSize = std::size_t{64} * 1024;

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// Makes sure the byte `offset` places past the read position is buffered,
// reading more input when it is not. False once the input has ended first.
bool HaveByte(Dialogue& dialogue, std::size_t offset) {
  while (dialogue.input_position + offset >= dialogue.input.size()) {
    if (dialogue.input_ended || dialogue.failed) return false;
    // Whatever was printed must be on screen before we wait for the user.
    Flush(dialogue);
    if (dialogue.failed) return false;
    dialogue.input.erase(0, dialogue.input_position);
    dialogue.input_position = 0;
    char chunk[kReadChunkSize];
    const std::ptrdiff_t count = dialogue.streams.read(chunk, sizeof chunk);
    if (count <= 0) {
      dialogue.input_ended = true;
      dialogue.failed = count == kStreamFailed;
      return false;
    }
    dialogue.input.append(chunk, static_cast<std::size_t>(count));
  }
  return true;
}

char PeekByte(const Dialogue& dialogue, std::size_t offset) {
  return dialogue.input[dialogue.input_position + offset];
}

// Skips white space; false when the input ends first.
bool SkipWhiteSpace(Dialogue& dialogue) {
  while (HaveByte(dialogue, 0)) {
    if (!IsWhiteSpace(PeekByte(dialogue, 0))) return true;
    ++dialogue.input_position;
  }
  return false;
}

// Drops the rest of the current line, its line break included.
void DiscardLine(Dialogue& dialogue) {
  while (HaveByte(dialogue, 0)) {
    const char c = PeekByte(dialogue, 0);
    ++dialogue.input_position;
    if (c == '\n') return;
  }
}

// The run of bytes at the read position that could belong to a number,
// buffered in full so that a parser sees where it ends.
std::string_view NumberCandidate(Dialogue& dialogue) {
  std::size_t length = 0;
  while (HaveByte(dialogue, length) && IsNumberByte(PeekByte(dialogue, length)))
    ++length;
  return std::string_view(dialogue.input)
      .substr(dialogue.input_position, length);
}

// The loop shared by every reader: parse, or complain and try the next line.
template <typename T, typename Parse>
std::optional<T> ReadNumber(Dialogue& dialogue, Parse parse) {
  while (SkipWhiteSpace(dialogue)) {
    const auto parsed = parse(NumberCandidate(dialogue));
    dialogue.input_position += parsed.length;
    if (parsed.status == ParseStatus::kNumber) {
      return static_cast<T>(parsed.value);
    }
    Print(dialogue, parsed.status == ParseStatus::kNotANumber ? kNotANumber
                                                              : kOutOfRange);
    DiscardLine(dialogue);
  }
  dialogue.finished = true;
  return std::nullopt;
}

template <typename T>
std::optional<T> ReadWholeOf(Dialogue& dialogue, WholeBase base) {
  return ReadNumber<T>(dialogue, [base](std::string_view text) {
    return ParseWhole(text, base, std::numeric_limits<T>::min(),
                      std::numeric_limits<T>::max());
  });
}

}  // namespace

std::optional<std::int32_t> ReadWhole(Dialogue& dialogue) {
  return ReadWholeOf<std::int32_t>(dialogue, WholeBase::kPrefixed);
}

std::optional<std::int32_t> ReadDecimalWhole(Dialogue& dialogue) {
  return ReadWholeOf<std::int32_t>(dialogue, WholeBase::kDecimal);
}

std::optional<std::int64_t> ReadLongWhole(Dialogue& dialogue) {
  return ReadWholeOf<std::int64_t>(dialogue, WholeBase::kPrefixed);
}

std::optional<float> ReadReal(Dialogue& dialogue) {
  return ReadNumber<float>(dialogue, ParseReal);
}
