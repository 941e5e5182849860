// SPDX-License-Identifier: MIT
// What the operations need from the dialogue: the session they run in, the
// readers for the three kinds of number, and the printing of texts.
#ifndef TAVIMOR_DIALOGUE_DIALOGUE_H_
#define TAVIMOR_DIALOGUE_DIALOGUE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "dialogue/in_place_function.h"
#include "dialogue/render.h"

namespace dialogue {

// What a read returns when the stream failed rather than ended.
inline constexpr std::ptrdiff_t kStreamFailed = -1;

// The two byte streams a session runs over: the process's standard streams,
// or strings in a test. A stream that fails has said why by itself; the
// dialogue only stops.
struct Streams {
  // Reads up to `size` bytes into `buffer`, waiting for at least one; returns
  // their count, 0 at the end of input, or kStreamFailed.
  InPlaceFunction<std::ptrdiff_t(char* buffer, std::size_t size)> read;
  // Writes all of `bytes`; false when that failed.
  InPlaceFunction<bool(std::string_view bytes)> write;
};

// The output buffer's size: output is written in pieces of about this size
// when no read waits in between.
inline constexpr std::size_t kOutputBufferSize = std::size_t{64} * 1024;

// The input buffer's size: the most a read asks for.
inline constexpr std::size_t kInputBufferSize = std::size_t{64} * 1024;

// The input read but not yet consumed: bytes [position, end) of a buffer of
// fixed size. Its bytes are not initialised: only those a read filled are
// looked at.
struct InputBuffer {
  std::array<char, kInputBufferSize> bytes;
  std::size_t position = 0;
  std::size_t end = 0;
  bool ended = false;  // the input stream has reported its end
};

// One run of the dialogue: its streams, the input read but not yet consumed,
// and the output printed but not yet written.
struct Dialogue {
  // Leaves both buffers' bytes uninitialised: a start does not zero 128 KiB
  // that a short session never uses.
  explicit Dialogue(Streams session_streams = {})
      : streams(std::move(session_streams)) {}

  Streams streams;
  InputBuffer input;      // not value-initialised, which would zero its bytes
  bool finished = false;  // a read met the end of input: nothing follows
  bool failed = false;    // a stream failed: nothing is read or written
  std::array<char, kOutputBufferSize> output;
  std::size_t output_size = 0;  // bytes of `output` not yet written
};

// The part of Print and PrintResult that fills the buffer to its end,
// writes it out and goes on; call Print instead.
void PrintThroughFlush(Dialogue& dialogue, std::string_view text);

// Prints `text` exactly as it is. Output is buffered: it is written when the
// buffer fills, before a read has to wait for input, and by Flush.
inline void Print(Dialogue& dialogue, std::string_view text) {
  if (text.size() < kOutputBufferSize - dialogue.output_size) {
    std::copy(text.begin(), text.end(),
              dialogue.output.data() + dialogue.output_size);
    dialogue.output_size += text.size();
  } else {
    PrintThroughFlush(dialogue, text);
  }
}

// Writes out whatever output is still buffered. Once a stream has failed,
// output is dropped.
void Flush(Dialogue& dialogue);

// The pieces of PrintResult, each fixed when compiling.
namespace result_printing {

// Literal run `kPiece` of kText, then conversion `kPiece` filled with `value`.
template <const ResultText& kText, std::size_t kPiece, typename Value>
char* PutPiece(char* out, Value value) {
  constexpr std::string_view kRun = kText.literals[kPiece];
  constexpr Conversion kConversion = kText.conversions[kPiece];
  out = std::copy(kRun.begin(), kRun.end(), out);
  if constexpr (std::is_same_v<Value, Real>) {
    static_assert(kConversion.kind == ValueKind::kReal, "a real for %i");
    if constexpr (IntegerPathTakesDigits(kConversion.digits)) {
      return RenderFixedWith<kConversion.digits>(out, value.value);
    } else {
      return RenderFixed(out, value.value, kConversion.digits);
    }
  } else {
    static_assert(std::is_same_v<Value, Whole>, "a Real or a Whole");
    static_assert(kConversion.kind == ValueKind::kWhole, "a whole for %f");
    return RenderWhole(out, value.value);
  }
}

// Every piece that has a value, then the rest of the text as written.
template <const ResultText& kText, std::size_t... kPieces, typename... Values>
char* PutPieces(char* out, std::index_sequence<kPieces...> /*pieces*/,
                Values... values) {
  ((out = PutPiece<kText, kPieces>(out, values)), ...);
  constexpr std::string_view kTail =
      kText.Tail(static_cast<int>(sizeof...(Values)));
  return std::copy(kTail.begin(), kTail.end(), out);
}

// Puts the text together aside, then prints it as a text: for a buffer
// that has not the room for its longest rendering.
template <const ResultText& kText, typename... Values>
void PrintAside(Dialogue& dialogue, Values... values) {
  char text[kText.MostPrinted(static_cast<int>(sizeof...(Values)))];
  const char* const end =
      PutPieces<kText>(text, std::index_sequence_for<Values...>(), values...);
  PrintThroughFlush(
      dialogue, std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace result_printing

// Prints result text kText with its conversions filled from `values` in
// order: a Real for each "f", a Whole for each "i"; conversions with no value
// left for them are printed as written. The pieces and their sizes are known
// when compiling: text and numbers go straight into the buffer after one
// check that it has room for the longest rendering. Only where it has not,
// once per buffer, the text is put together aside and printed as a text, so
// that the buffer is still written out only when full.
template <const ResultText& kText, typename... Values>
void PrintResult(Dialogue& dialogue, Values... values) {
  static_assert(sizeof...(Values) <= static_cast<std::size_t>(kText.count),
                "more values than conversions");
  constexpr std::size_t kMost =
      kText.MostPrinted(static_cast<int>(sizeof...(Values)));
  constexpr auto kPieces = std::index_sequence_for<Values...>();
  char* const start = dialogue.output.data();
  if (kOutputBufferSize - dialogue.output_size >= kMost) {
    char* const end = result_printing::PutPieces<kText>(
        start + dialogue.output_size, kPieces, values...);
    dialogue.output_size = static_cast<std::size_t>(end - start);
  } else {
    result_printing::PrintAside<kText>(dialogue, values...);
  }
}

// Prints the message that takes the place of a result that has no meaning.
void MathError(Dialogue& dialogue);

// Each reader skips white space, consumes the longest stretch that forms its
// kind of number and leaves the rest for the next read. Input that is no
// number, or a whole number too wide for its type, prints a message, drops
// the rest of its line and reads again. Each returns nothing once the input
// has ended; nothing is read after that.

// Reads a 32-bit whole number with base prefixes: "0x1F" is 31, "010" is 8.
std::optional<std::int32_t> ReadWhole(Dialogue& dialogue);

// Reads a 32-bit whole number in plain decimal: "010" is 10, "08" is 8.
std::optional<std::int32_t> ReadDecimalWhole(Dialogue& dialogue);

// Reads a 64-bit whole number with base prefixes.
std::optional<std::int64_t> ReadLongWhole(Dialogue& dialogue);

// Reads a decimal real, rounded once to the nearest float.
std::optional<float> ReadReal(Dialogue& dialogue);

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_DIALOGUE_H_
