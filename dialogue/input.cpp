// SPDX-License-Identifier: MIT
// The number readers: one pass over the session's input bytes. A scanner
// parses a number in the same pass that finds where it ends; only the few
// bytes of a possible continuation are carried over when a read boundary
// splits it, so the buffer keeps its fixed size whatever the input.
#include <cstring>
#include <limits>

#include "dialogue/dialogue.h"
#include "dialogue/looks.h"
#include "dialogue/number_grammar.h"
#include "dialogue/number_parse.h"
#include "exact/float_evaluation.h"

namespace dialogue {

namespace {

constexpr std::string_view kNotANumber =
    "Not a Number! Please Enter a Number: ";
constexpr std::string_view kOutOfRange =
    "Out of Range! Please Enter Another Number: ";

// A space, or one of \t \n \v \f \r: one bit for each of them in a word,
// tested with one shift.
constexpr std::uint64_t kWhiteSpaceBits =
    std::uint64_t{1} << ' ' | std::uint64_t{1} << '\t' |
    std::uint64_t{1} << '\n' | std::uint64_t{1} << '\v' |
    std::uint64_t{1} << '\f' | std::uint64_t{1} << '\r';
bool IsWhiteSpace(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((kWhiteSpaceBits >> byte) & 1) != 0;
}

// The byte kept after the last one read, at bytes[end]: no white space and
// no step of the grammar takes it, so the fast route's loops stop there as
// they do before any byte that ends a number, with no comparison per byte.
constexpr char kEndMark = '\0';

// Reads more input behind the unread bytes, which move to the front of the
// buffer; there are at most kMaxLookahead of them. False once the input has
// ended or a stream has failed. The read leaves room for the end mark.
bool Refill(Dialogue& dialogue) {
  InputBuffer& input = dialogue.input;
  if (input.ended || dialogue.failed) return false;
  // Whatever was printed must be on screen before we wait for the user.
  Flush(dialogue);
  if (dialogue.failed) return false;
  const std::size_t unread = input.end - input.position;
  std::memmove(input.bytes.data(), input.bytes.data() + input.position, unread);
  CountLooks(unread);
  input.position = 0;
  input.end = unread;
  const std::ptrdiff_t count = dialogue.streams.read(
      input.bytes.data() + unread, input.bytes.size() - 1 - unread);
  if (count > 0) input.end += static_cast<std::size_t>(count);
  input.bytes[input.end] = kEndMark;
  if (count <= 0) {
    input.ended = true;
    dialogue.failed = count == kStreamFailed;
    return false;
  }
  return true;
}

// Skips the white space in hand; false when it reaches their end.
bool SkipWhiteSpaceInHand(InputBuffer& input) {
  const std::size_t start = input.position;
  while (input.position < input.end) {
    if (!IsWhiteSpace(input.bytes[input.position])) {
      CountLooks(input.position - start + 1);
      return true;
    }
    ++input.position;
  }
  CountLooks(input.position - start);
  return false;
}

// Skips white space over as many reads as it takes; false when the input
// ends first.
bool SkipWhiteSpace(Dialogue& dialogue) {
  do {
    if (SkipWhiteSpaceInHand(dialogue.input)) return true;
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
    CountLooks(dropped);
    input.position += dropped;
    if (line_break != nullptr) return;
  } while (Refill(dialogue));
}

// The resumable route, for a number that its scan over the bytes in hand
// could not finish: goes on from where that scan ended, reading more behind
// the pending bytes, kept in front, until a byte stops the number or the
// input ends. The read position ends after the number: the pending bytes
// stay unread.
template <typename Scanner>
void ScanAcrossReads(Dialogue& dialogue, Scanner& scanner) {
  InputBuffer& input = dialogue.input;
  std::size_t next = input.position + scanner.taken;  // the first byte not fed
  for (;;) {
    next += Scan(scanner,
                 std::string_view(input.bytes.data() + next, input.end - next));
    if (scanner.stopped) break;
    input.position = next - Pending(scanner);
    const bool more = Refill(dialogue);
    next = input.position + Pending(scanner);
    if (!more) break;
  }
  input.position = next - Pending(scanner);
}

// Each byte a scanner takes is looked at once, and so is the one it stops
// before.
void CountScannerLooks(const ScanProgress& scanner) {
  CountLooks(scanner.taken + (scanner.stopped ? 1 : 0));
}

// The scanner that goes on from the state a scan in hand reached.
WholeScanner ResumableScanner(const WholeScanner& state) { return state; }
RealScanner ResumableScanner(const RealState& state) {
  RealScanner scanner;  // the digits are all in the significand yet
  static_cast<RealState&>(scanner) = state;
  return scanner;
}

// The rest of a number whose scan in hand ended at `stop` without being
// stopped, from the state it reached.
template <typename State>
auto FinishAcrossReads(Dialogue& dialogue, const State& state,
                       const char* stop) {
  InputBuffer& input = dialogue.input;
  // A real's scan in hand may end before a digit it had no room for.
  if (stop < input.bytes.data() + input.end) CountLooks(1);
  auto scanner = ResumableScanner(state);
  ScanAcrossReads(dialogue, scanner);
  CountScannerLooks(scanner);
  return Finish(scanner);
}

// The grammar over [begin, end), for a whole number or a real: a real has no
// room for digits past its significand's here. The fast route finds the end
// at the end mark; the resumable route, whose scanner goes on from the state
// it reaches there, compares.
template <grammar::Bound kBound = grammar::Bound::kCompared>
[[gnu::always_inline]] inline const char* RunInHand(WholeScanner& s,
                                                    const char* begin,
                                                    const char* end) {
  return grammar::RunWhole<kBound>(s, begin, end);
}
template <grammar::Bound kBound = grammar::Bound::kCompared>
[[gnu::always_inline]] inline const char* RunInHand(RealState& s,
                                                    const char* begin,
                                                    const char* end) {
  return grammar::RunReal<kBound>(s, nullptr, begin, end);
}

// The grammar over the bytes in hand, from the scanner state `s`: true when
// a byte there stopped it, and then the read position is past the number.
// Otherwise `s` is where the scan ended, `stop`, for the resumable route.
template <typename State>
[[gnu::always_inline]] inline bool ScanInHand(InputBuffer& input, State& s,
                                              const char*& stop) {
  const char* const begin = input.bytes.data() + input.position;
  stop = RunInHand(s, begin, input.bytes.data() + input.end);
  s.taken = static_cast<std::uint64_t>(stop - begin);
  if (!s.stopped) return false;
  CountScannerLooks(s);
  input.position += s.length;
  return true;
}

// The number a scan in hand read.
Parsed<std::int64_t> FinishInHand(const WholeScanner& s) { return Finish(s); }
[[gnu::always_inline]] inline Parsed<float> FinishInHand(const RealState& s) {
  return grammar::FinishReal(s, nullptr);
}

// How each reader starts a number, known when it is compiled so that the
// fast route has no choice to make at run time: a whole number of type T
// with its base rule, or a real.
template <typename T, WholeBase kRule>
struct WholeOf {
  using Value = T;
  using State = WholeScanner;
  static WholeScanner Start() {
    return StartWhole(kRule, std::numeric_limits<T>::min(),
                      std::numeric_limits<T>::max());
  }
};

struct RealOf {
  using Value = float;
  using State = RealState;
  static RealState Start() { return {}; }
};

// Reads the number at the read position and moves past it, over as many
// reads as it takes.
template <typename Kind>
auto ReadToken(Dialogue& dialogue) {
  typename Kind::State s = Kind::Start();
  const char* stop = nullptr;
  if (!ScanInHand(dialogue.input, s, stop)) {
    return FinishAcrossReads(dialogue, s, stop);
  }
  return FinishInHand(s);
}

[[gnu::noinline, gnu::cold]] void Complain(Dialogue& dialogue,
                                           ParseStatus status) {
  Print(dialogue,
        status == ParseStatus::kNotANumber ? kNotANumber : kOutOfRange);
  DiscardLine(dialogue);
}

template <typename Kind>
using ReadResult = std::optional<typename Kind::Value>;

// The general route of every reader: skips white space, reads a number, or
// complains, drops the rest of the line and reads again, until a number
// comes or the input ends. Once a stream has failed nothing is read, not
// even the input in hand.
template <typename Kind>
[[gnu::noinline, gnu::cold]] ReadResult<Kind> ReadOverReads(
    Dialogue& dialogue) {
  while (!dialogue.failed && SkipWhiteSpace(dialogue)) {
    const auto parsed = ReadToken<Kind>(dialogue);
    if (parsed.status == ParseStatus::kNumber) {
      return static_cast<typename Kind::Value>(parsed.value);
    }
    Complain(dialogue, parsed.status);
  }
  dialogue.finished = true;
  return std::nullopt;
}

// The general route after the fast one met input that was no number.
template <typename Kind>
[[gnu::noinline, gnu::cold]] ReadResult<Kind> ReadAfterMistake(
    Dialogue& dialogue, ParseStatus status) {
  Complain(dialogue, status);
  return ReadOverReads<Kind>(dialogue);
}

// The general route after the fast one reached the end of the bytes in
// hand within the number that starts at `begin`, having looked at `looks`
// bytes: the number is read again from its start, over as many reads as it
// takes. Only its state would tell where the fast one stood, and a cut
// number is rare: once a read at most.
template <typename Kind>
[[gnu::noinline, gnu::cold]] ReadResult<Kind> ReadCutNumber(Dialogue& dialogue,
                                                            std::size_t begin,
                                                            std::size_t looks) {
  dialogue.input.position = begin;
  CountLooks(looks);
  const auto parsed = ReadToken<Kind>(dialogue);
  if (parsed.status == ParseStatus::kNumber) {
    return static_cast<typename Kind::Value>(parsed.value);
  }
  return ReadAfterMistake<Kind>(dialogue, parsed.status);
}

// The general route when the white space before a number reaches the end
// of the bytes in hand, `skipped` of them now behind the read position.
template <typename Kind>
[[gnu::noinline, gnu::cold]] ReadResult<Kind> ReadAfterSpace(
    Dialogue& dialogue, std::size_t skipped) {
  dialogue.input.position = dialogue.input.end;
  CountLooks(skipped);
  return ReadOverReads<Kind>(dialogue);
}

// What every reader does. The fast route: the white space and the number
// lie in the bytes in hand, as nearly always, and the number is good; the
// read position and the scanner state stay in registers, and the input
// buffer is written once. Every call it makes to the general route is its
// last step and passes only registers: a number cut by the end of the bytes
// in hand is read again from its start there.
template <typename Kind>
[[gnu::always_inline]] inline ReadResult<Kind> ReadNumber(Dialogue& dialogue) {
  InputBuffer& input = dialogue.input;
  // Before the first read there are no bytes, and no end mark either.
  if (dialogue.failed || input.position == input.end) {
    return ReadOverReads<Kind>(dialogue);
  }
  const char* const bytes = input.bytes.data();
  const char* const end = bytes + input.end;
  const char* const space = bytes + input.position;
  const char* begin = space;
  // Nearly always a line break or a space comes before a number, or nothing.
  if (*begin == '\n' || *begin == ' ') ++begin;
  while (IsWhiteSpace(*begin)) ++begin;  // the end mark stops it
  const auto skipped = static_cast<std::size_t>(begin - space);
  if (begin == end) return ReadAfterSpace<Kind>(dialogue, skipped);
  typename Kind::State s = Kind::Start();
  const char* const stop = RunInHand<grammar::Bound::kMarked>(s, begin, end);
  s.taken = static_cast<std::uint64_t>(stop - begin);
  if (!s.stopped) {
    // The skip looked at the first byte that is no white space too.
    return ReadCutNumber<Kind>(dialogue,
                               static_cast<std::size_t>(begin - bytes),
                               skipped + 1 + s.taken);
  }
  // The skip's looks, one of them at the number's first byte, and the
  // scanner's at the bytes it took and at the one it stopped before.
  CountLooks(skipped + 1 + s.taken + 1);
  input.position = static_cast<std::size_t>(begin - bytes) + s.length;
  const auto parsed = FinishInHand(s);
  if (parsed.status != ParseStatus::kNumber) {
    return ReadAfterMistake<Kind>(dialogue, parsed.status);
  }
  return static_cast<typename Kind::Value>(parsed.value);
}

}  // namespace

std::optional<std::int32_t> ReadWhole(Dialogue& dialogue) {
  return ReadNumber<WholeOf<std::int32_t, WholeBase::kPrefixed>>(dialogue);
}

std::optional<std::int32_t> ReadDecimalWhole(Dialogue& dialogue) {
  return ReadNumber<WholeOf<std::int32_t, WholeBase::kDecimal>>(dialogue);
}

std::optional<std::int64_t> ReadLongWhole(Dialogue& dialogue) {
  return ReadNumber<WholeOf<std::int64_t, WholeBase::kPrefixed>>(dialogue);
}

std::optional<float> ReadReal(Dialogue& dialogue) {
  return ReadNumber<RealOf>(dialogue);
}

}  // namespace dialogue
