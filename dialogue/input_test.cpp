// SPDX-License-Identifier: MIT
// The readers over streams that hand the input over in small pieces: huge
// tokens and lines, read in bounded work and a buffer of fixed size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "dialogue/dialogue.h"
#include "dialogue/menu.h"
#include "tests/support/counted_looks.h"

namespace dialogue {

namespace {

#ifdef NDEBUG
constexpr std::size_t kHugeSize = std::size_t{64} << 20;
#else
// Debug builds (the sanitizers among them) go a few times slower.
constexpr std::size_t kHugeSize = std::size_t{4} << 20;
#endif

// The largest input buffer a reader may hold, whatever it reads. The buffer
// is an array, so it cannot grow (and this fails to build if it becomes
// something that could).
constexpr std::size_t kBufferLimit = std::size_t{64} * 1024;
static_assert(std::tuple_size_v<decltype(InputBuffer::bytes)> <= kBufferLimit,
              "the input buffer is a fixed array of at most 64 KiB");

// A session's input made on the fly: `head`, then `body` repeated to
// `body_size` bytes, then `tail`. Reads hand over 1 to kLongestRead bytes,
// varying, so that read boundaries fall everywhere within the tokens. The
// first read hands over `first_read` bytes, and each next one a byte more.
struct MadeInput {
  std::string head;
  std::string body;
  std::size_t body_size;
  std::string tail;

  std::size_t Size() const { return head.size() + body_size + tail.size(); }

  char At(std::size_t i) const {
    if (i < head.size()) return head[i];
    i -= head.size();
    if (i < body_size) return body[i % body.size()];
    return tail[i - body_size];
  }
};

constexpr std::size_t kLongestRead = 509;

struct SessionRun {
  std::string output;
  std::uint64_t read = 0;   // bytes handed to the dialogue
  std::uint64_t looks = 0;  // the readers' count of their work
};

SessionRun RunSession(const MadeInput& input, std::size_t first_read = 1) {
  TakeCountedLooks();  // from 0
  SessionRun run;
  std::size_t next_read = first_read;
  Dialogue dialogue{{[&](char* buffer, std::size_t size) -> std::ptrdiff_t {
                       const std::size_t count =
                           static_cast<std::size_t>(std::min<std::uint64_t>(
                               {size, next_read, input.Size() - run.read}));
                       for (std::size_t i = 0; i < count; ++i)
                         buffer[i] = input.At(run.read++);
                       next_read = next_read % kLongestRead + 1;
                       return static_cast<std::ptrdiff_t>(count);
                     },
                     [&](std::string_view bytes) {
                       run.output += bytes;
                       return true;
                     }}};
  RunDialogue(dialogue);
  run.looks = TakeCountedLooks();
  return run;
}

std::string OutputOf(const std::string& input) {
  return RunSession({input, "", 0, ""}).output;
}

// Each huge session answers as a short one with the same meaning does, its
// input is all read, and the readers' work stays within their bound.
TEST(InputTest, HugeTokensAndLinesAreReadInBoundedWork) {
  const std::string sevens(24, '7');
  const struct {
    const char* name;
    MadeInput input;
    std::string same_meaning;
  } cases[] = {
      // One run of number bytes, with no blank: many numbers in a row.
      {"signed numbers with no blank",
       {"", "+1+1+1+9", 32768 * 8, ""},
       [] {
         std::string spaced;
         for (int i = 0; i < 32768; ++i) spaced += "+1 +1 +1 +9 ";
         return spaced;
       }()},
      // A real of kHugeSize digits, its point moved back by its exponent.
      {"a huge real",
       {"1\n", "7", kHugeSize,
        ".5e-" + std::to_string(kHugeSize - 1) + " 2\n8\n"},
       "1\n7." + sevens + " 2\n8\n"},
      {"a huge whole number",
       {"", "9", kHugeSize, "\n21\n8\n"},
       "99999999999\n21\n8\n"},
      {"a huge line of signs",
       {"", "+-", kHugeSize, "\n21\n8\n"},
       "+-\n21\n8\n"},
  };
  for (const auto& c : cases) {
    const SessionRun run = RunSession(c.input);
    EXPECT_EQ(run.output, OutputOf(c.same_meaning)) << c.name;
    EXPECT_EQ(run.read, c.input.Size()) << c.name;
    EXPECT_LE(run.looks, kLooksPerInputByte * run.read) << c.name;
  }
}

// A possible continuation split by a read boundary is held over it: a read
// boundary at every place in each input leaves the output as it is.
TEST(InputTest, AContinuationSplitByAReadIsHeldOverIt) {
  const char* const inputs[] = {
      "1 1e+x 2\n8\n",  // 1, then the "e+x" line is dropped, then 2
      "1 -.5 -. 3\n4 5\n8\n",
      "6 0x1f 010 9\n6 0x 7\n9\n7 -0x 08 8\n",
      "1 2e-1 3E+2\n9\n2 5.e1 1e\n",
      // Reals past the 19 digits a real's scan in the buffer has room for.
      "1 12345678901234567890123 -0.000000000000000000000123456789012345e20"
      "\n8\n",
  };
  for (const char* input : inputs) {
    const std::string whole = OutputOf(input);
    for (std::size_t split = 1; split < std::strlen(input); ++split) {
      EXPECT_EQ(RunSession({input, "", 0, ""}, split).output, whole)
          << input << " at " << split;
    }
  }
}

// A zero byte in the input is a byte like any other that is no part of a
// number, wherever the reads end: the readers keep one after the bytes they
// hold, and must not take one that was read for the end of what they hold.
TEST(InputTest, AZeroByteReadIsNoEndOfTheInput) {
  const std::string inputs[] = {
      std::string("1 5\0 7\n6\n8\n", 11),
      std::string("6 12\0\n34\n9\n7\n\0 2\n-\0\n3\n8\n", 24),
      std::string("17 2.5e\0\n4\n\0\n8\n", 15),
  };
  for (const std::string& input : inputs) {
    std::string question = input;
    std::replace(question.begin(), question.end(), '\0', '?');
    const std::string expected = OutputOf(question);
    for (std::size_t split = 1; split < input.size(); ++split) {
      EXPECT_EQ(RunSession({input, "", 0, ""}, split).output, expected)
          << question << " at " << split;
    }
  }
}

}  // namespace

}  // namespace dialogue
