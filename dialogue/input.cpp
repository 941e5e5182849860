// SPDX-License-Identifier: MIT
// The number readers: one pass over the session's input bytes. A scanner
// parses a number in the same pass that finds where it ends; only the few
// bytes of a possible continuation are carried over when a read boundary
// splits it, so the buffer keeps its fixed size whatever the input.
#include <cstring>
#include <limits>

#include "dialogue/dialogue.h"
#include "dialogue/number_parse.h"
#include "exact/float_evaluation.h"

namespace dialogue {

namespace {

constexpr std::string_view kNotANumber =
    "Not a Number! Please Enter a Number: ";
constexpr std::string_view kOutOfRange =
    "Out of Range! Please Enter Another Number: ";

// A space, or one of \t \n \v \f \r, which are consecutive in ASCII.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads more input behind the unread bytes, which move to the front of the
// buffer; there are at most kMaxLookahead of them. False once the input has
// ended or a stream has failed.
bool Refill(Dialogue& dialogue) {
  InputBuffer& input = dialogue.input;
  if (input.ended || dialogue.failed) return false;
  // Whatever was printed must be on screen before we wait for the user.
  Flush(dialogue);
  if (dialogue.failed) return false;
  const std::size_t unread = input.end - input.position;
  std::memmove(input.bytes.data(), input.bytes.data() + input.position, unread);
  input.examined += unread;
  input.position = 0;
  input.end = unread;
  const std::ptrdiff_t count = dialogue.streams.read(
      input.bytes.data() + unread, input.bytes.size() - unread);
  if (count <= 0) {
    input.ended = true;
    dialogue.failed = count == kStreamFailed;
    return false;
  }
  input.end += static_cast<std::size_t>(count);
  return true;
}

// Skips white space; false when the input ends first.
bool SkipWhiteSpace(Dialogue& dialogue) {
  InputBuffer& input = dialogue.input;
  do {
    while (input.position < input.end) {
      ++input.examined;
      if (!IsWhiteSpace(input.bytes[input.position])) return true;
      ++input.position;
    }
  } while (Refill(dialogue));
  return false;
}

// Drops the rest of the current line, its line break included.
void DiscardLine(Dialogue& dialogue) {
  InputBuffer& input = dialogue.input;
  do {
    const std::size_t unread = input.end - input.position;
    if (unread == 0) continue;
    const char* const begin = input.bytes.data() + input.position;
    const void* const line_break = std::memchr(begin, '\n', unread);
    const std::size_t dropped =
        line_break == nullptr
            ? unread
            : static_cast<std::size_t>(static_cast<const char*>(line_break) -
                                       begin) +
                  1;
    input.examined += dropped;
    input.position += dropped;
    if (line_break != nullptr) return;
  } while (Refill(dialogue));
}

// Feeds the bytes at the read position to `scanner` until one cannot
// continue its number or the input ends, reading more as it goes. The read
// position ends after the number: the scanner's pending bytes stay unread.
template <typename Scanner>
void ScanNumber(Dialogue& dialogue, Scanner& scanner) {
  InputBuffer& input = dialogue.input;
  std::size_t next = input.position;  // the first byte not fed yet
  for (;;) {
    const std::size_t taken = Scan(
        scanner, std::string_view(input.bytes.data() + next, input.end - next));
    next += taken;
    input.examined += taken;
    if (scanner.stopped) {
      ++input.examined;  // the byte it stopped before
      break;
    }
    input.position = next - scanner.pending;
    const bool more = Refill(dialogue);
    next = input.position + scanner.pending;
    if (!more) break;
  }
  input.position = next - scanner.pending;
}

// The loop shared by every reader: parse, or complain and try the next line.
// Once a stream has failed nothing is read, not even the input in hand.
template <typename T, typename Start>
std::optional<T> ReadNumber(Dialogue& dialogue, Start start) {
  while (!dialogue.failed && SkipWhiteSpace(dialogue)) {
    auto scanner = start();
    ScanNumber(dialogue, scanner);
    const auto parsed = Finish(scanner);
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
std::optional<T> ReadWholeOf(Dialogue& dialogue, WholeBase rule) {
  return ReadNumber<T>(dialogue, [rule] {
    return StartWhole(rule, std::numeric_limits<T>::min(),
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
  return ReadNumber<float>(dialogue, [] { return RealScanner{}; });
}

}  // namespace dialogue
