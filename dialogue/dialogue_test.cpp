// SPDX-License-Identifier: MIT
// The dialogue run in-process over strings: chunking of the input, the
// buffering of the output, and the readers' recovery from bad input.
#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dialogue/menu.h"

namespace dialogue {

namespace {

// A scripted session: the input is handed over `chunk` bytes at a time, and
// every write is recorded along with how much input had been read by then.
struct Session {
  std::string input;
  std::size_t chunk = std::string::npos;
  std::size_t read_so_far = 0;
  std::size_t reads = 0;
  std::vector<std::string> writes{};
  std::vector<std::size_t> read_at_write{};
  // The stream fails instead of reading past this many bytes, or on the
  // write with this index.
  std::size_t read_fails_at = std::string::npos;
  std::size_t write_fails_at = std::string::npos;
  std::size_t reads_after_failure = 0;

  Dialogue Start() {
    return Dialogue{{[this](char* buffer, std::size_t size) -> std::ptrdiff_t {
                       if (Failed()) ++reads_after_failure;
                       ++reads;
                       if (read_so_far >= read_fails_at) return kStreamFailed;
                       const std::size_t count =
                           std::min({size, chunk, input.size() - read_so_far});
                       input.copy(buffer, count, read_so_far);
                       read_so_far += count;
                       return static_cast<std::ptrdiff_t>(count);
                     },
                     [this](std::string_view bytes) {
                       if (writes.size() == write_fails_at) {
                         write_failed = true;
                         return false;
                       }
                       writes.emplace_back(bytes);
                       read_at_write.push_back(read_so_far);
                       return true;
                     }}};
  }

  bool write_failed = false;
  bool Failed() const { return write_failed || read_so_far >= read_fails_at; }

  std::string Output() const {
    std::string all;
    for (const std::string& write : writes) all += write;
    return all;
  }
};

std::string RunWhole(const std::string& input, std::size_t chunk) {
  Session session{input, chunk};
  Dialogue dialogue = session.Start();
  RunDialogue(dialogue);
  return session.Output();
}

TEST(DialogueTest, OutputDoesNotDependOnHowTheInputArrives) {
  const std::string inputs[] = {
      "3 4 5\n9\n4 1e30 -0\n9\n1.5 2\n9\nabc\n21\n9\n99999999999\n8\n",
      "1 2 3",
      "12345678901234567890 0x13 1\n2 3 010\n",
      "\r\n\t1\r\n2e\r\n3\r\n9\r\n",
  };
  for (const std::string& input : inputs) {
    const std::string whole = RunWhole(input, std::string::npos);
    EXPECT_EQ(RunWhole(input, 1), whole) << input;
    EXPECT_EQ(RunWhole(input, 3), whole) << input;
  }
}

TEST(DialogueTest, EveryPromptIsWrittenBeforeTheReadThatWaitsForIt) {
  Session session{"1\n2\n3\n8\n", 2};
  Dialogue dialogue = session.Start();
  RunDialogue(dialogue);
  // Input arrives two bytes at a time, one number a read: each prompt must
  // be out before the bytes that answer it are read.
  ASSERT_EQ(session.writes.size(), 4u);
  EXPECT_TRUE(session.writes[0].find("Enter a Number for Function") !=
              std::string::npos);
  EXPECT_EQ(session.read_at_write[0], 0u);
  EXPECT_EQ(session.writes[1], "Enter The First Number: ");
  EXPECT_EQ(session.read_at_write[1], 2u);
  EXPECT_EQ(session.writes[2], "Enter The Second Number: ");
  EXPECT_EQ(session.writes[3],
            "The Addition of 2.0 to 3.0 is 5.0\n\nReturn = 9\nOR\nexit = 8: ");
  EXPECT_EQ(session.read_at_write[3], 6u);
}

// Output is written when 32 KiB or more have gathered, and before a read
// (which may wait); never in smaller pieces otherwise.
TEST(DialogueTest, APipedSessionIsWrittenInFewLargeWrites) {
  std::string input;
  for (int pass = 0; pass < 2000; ++pass) input += "1 2 3 9\n4 1e30 3 9\n";
  input += "21 8\n";
  for (std::size_t chunk : {std::string::npos, std::size_t{10000}}) {
    Session session{input, chunk};
    Dialogue dialogue = session.Start();
    RunDialogue(dialogue);
    const std::size_t output = session.Output().size();
    EXPECT_GT(output, 1500000u);
    constexpr std::size_t kLargeWrite = 32 * 1024;
    EXPECT_LE(session.writes.size(), output / kLargeWrite + 1 + session.reads)
        << chunk;
    for (std::size_t i = 0; i + 1 < session.writes.size(); ++i) {
      // A small write is one made before reading more input.
      const bool read_after =
          session.read_at_write[i] < session.read_at_write[i + 1];
      EXPECT_TRUE(session.writes[i].size() >= kLargeWrite || read_after)
          << "write " << i << " of " << session.writes[i].size() << " bytes";
    }
  }
}

// The output of one result text, printed alone.
template <const ResultText& kText, typename... Values>
std::string Printed(Values... values) {
  Session session{""};
  Dialogue dialogue = session.Start();
  PrintResult<kText>(dialogue, values...);
  Flush(dialogue);
  return session.Output();
}

constexpr ResultText kAddition = "The Addition of %0.1f to %0.1f is %0.1f";
constexpr ResultText kEachDigitCount = "%f|%.2f|%0.2f|%0.4f";
constexpr ResultText kRemainder = "The Remainder is %0.1i";
constexpr ResultText kPower = "The Result is %0.1lli";
constexpr ResultText kSine = "The Sine of Your Angle \"%f\" is %0.2f";
constexpr ResultText kSideBySide = "%0.1f%0.1f";
constexpr ResultText kNoConversion = "100% sure";
constexpr ResultText kPercent = "%";
constexpr ResultText kOneConversion = "%0.1f";
constexpr ResultText kTwoConversions = "%0.1f and %0.1f";
constexpr ResultText kNotConversions = "%.99f %d %0.1";

// The result texts' conversions, filled in order straight into the output.
TEST(DialogueTest, PrintResultFillsEachConversionInOrder) {
  EXPECT_EQ(Printed<kAddition>(Real(0.5), Real(2), Real(2.5)),
            "The Addition of 0.5 to 2.0 is 2.5");
  EXPECT_EQ(Printed<kEachDigitCount>(Real(1), Real(1), Real(1), Real(1)),
            "1.000000|1.00|1.00|1.0000");
  EXPECT_EQ(Printed<kRemainder>(Whole(-1)), "The Remainder is -1");
  EXPECT_EQ(Printed<kPower>(Whole(std::numeric_limits<std::int64_t>::min())),
            "The Result is -9223372036854775808");
  EXPECT_EQ(Printed<kSine>(Real(30), Real(0.5)),
            "The Sine of Your Angle \"30.000000\" is 0.50");
  EXPECT_EQ(Printed<kSideBySide>(Real(-0.0), Real(1e30)),
            "-0.01000000000000000019884624838656.0");
  // Text that starts no conversion, or one with no value left for it, is
  // printed as written.
  EXPECT_EQ(Printed<kNoConversion>(), "100% sure");
  EXPECT_EQ(Printed<kPercent>(), "%");
  EXPECT_EQ(Printed<kOneConversion>(), "%0.1f");
  EXPECT_EQ(Printed<kTwoConversions>(Real(1)), "1.0 and %0.1f");
  EXPECT_EQ(Printed<kNotConversions>(), "%.99f %d %0.1");
}

constexpr ResultText kListed = "%0.1f, ";

// Texts and numbers that straddle the end of the buffer come out whole.
TEST(DialogueTest, PrintingAcrossTheEndOfTheBuffer) {
  Session session{""};
  Dialogue dialogue = session.Start();
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    Print(dialogue, "x = ");
    PrintResult<kListed>(dialogue, Real(i * 1e20));
    expected += "x = ";
    char number[kMaxRenderedLength];
    expected.append(number, RenderFixed(number, i * 1e20, 1));
    expected += ", ";
  }
  Print(dialogue, std::string(3 * kOutputBufferSize, 'y'));
  expected += std::string(3 * kOutputBufferSize, 'y');
  Flush(dialogue);
  EXPECT_EQ(session.Output(), expected);
  for (const std::string& write : session.writes) {
    EXPECT_LE(write.size(), kOutputBufferSize);
  }
}

constexpr ResultText kLongest = "[%f]";

// A result text is printed whole wherever in the buffer it starts, with the
// longest rendering: at each of the last offsets before the buffer's end it
// fills the buffer, which is written out only when full.
TEST(DialogueTest, TheLongestResultAtTheEndOfTheBuffer) {
  const double longest = -std::numeric_limits<double>::max();
  char number[kMaxRenderedLength];
  const std::string rendered(number, RenderFixed(number, longest, 6));
  for (std::size_t room = 0; room <= kMaxRenderedLength + 4; ++room) {
    Session session{""};
    Dialogue dialogue = session.Start();
    const std::string filler(kOutputBufferSize - room, 'y');
    Print(dialogue, filler);
    PrintResult<kLongest>(dialogue, Real(longest));
    Flush(dialogue);
    EXPECT_EQ(session.Output(), filler + "[" + rendered + "]") << room;
    ASSERT_LE(session.writes.size(), 2u) << room;
    EXPECT_EQ(session.writes[0].size(),
              std::min(kOutputBufferSize, session.Output().size()))
        << room;
  }
}

TEST(DialogueTest, AWrongNumberIsDroppedWithTheRestOfItsLine) {
  Session session{"1\nx 7 7\n0x10\n2\n8\n"};
  Dialogue dialogue = session.Start();
  Print(dialogue, "");
  const std::optional<std::int32_t> choice = ReadWhole(dialogue);
  const std::optional<float> first = ReadReal(dialogue);   // x dropped, then 0
  const std::optional<float> second = ReadReal(dialogue);  // x10 dropped
  Flush(dialogue);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(first, 0.0f);
  EXPECT_EQ(second, 2.0f);
  EXPECT_EQ(session.Output(),
            "Not a Number! Please Enter a Number: "
            "Not a Number! Please Enter a Number: ");
  EXPECT_FALSE(dialogue.finished);
}

TEST(DialogueTest, ReadersKeepTheirWidthAndBase) {
  Session session{"0x10 010 08 9223372036854775807 2147483648\n-5\n"};
  Dialogue dialogue = session.Start();
  EXPECT_EQ(ReadWhole(dialogue), 16);
  EXPECT_EQ(ReadDecimalWhole(dialogue), 10);
  EXPECT_EQ(ReadWhole(dialogue), 0);  // 08 reads 0 and leaves the 8
  EXPECT_EQ(ReadWhole(dialogue), 8);
  EXPECT_EQ(ReadLongWhole(dialogue), 9223372036854775807);
  EXPECT_EQ(ReadWhole(dialogue), -5);  // 2147483648 and its line dropped
  Flush(dialogue);
  EXPECT_EQ(session.Output(), "Out of Range! Please Enter Another Number: ");
}

TEST(DialogueTest, NothingIsReadAfterTheInputEnds) {
  Session session{"7 x"};
  Dialogue dialogue = session.Start();
  EXPECT_EQ(ReadReal(dialogue), 7.0f);
  EXPECT_FALSE(dialogue.finished);
  EXPECT_EQ(ReadReal(dialogue), std::nullopt);
  EXPECT_TRUE(dialogue.finished);
  EXPECT_EQ(ReadWhole(dialogue), std::nullopt);
}

TEST(DialogueTest, RunChoiceAnswersNumbersOutsideTheMenu) {
  for (std::int32_t choice : {0, -1, 23, 2147483647}) {
    Session session{""};
    Dialogue dialogue = session.Start();
    RunChoice(dialogue, choice);
    Flush(dialogue);
    EXPECT_EQ(session.Output(), "Please Return and Enter a valid number!\n\n\n")
        << choice;
  }
  for (std::int32_t choice : {20, 21, 22}) {
    Session session{""};
    Dialogue dialogue = session.Start();
    RunChoice(dialogue, choice);
    Flush(dialogue);
    EXPECT_EQ(session.Output(), "") << choice;
  }
}

// A failed stream stops the dialogue at once: nothing more is read or
// written, and no line break for the end of input is added.
TEST(DialogueTest, AFailedStreamStopsTheDialogue) {
  const std::string input = std::string(200000, ' ') + "1 2 3\n9\n1 2 3\n8\n";
  Session write_fails{input, 16};
  write_fails.write_fails_at = 0;
  Dialogue first = write_fails.Start();
  RunDialogue(first);
  EXPECT_TRUE(first.failed);
  EXPECT_TRUE(write_fails.writes.empty());
  EXPECT_EQ(write_fails.reads_after_failure, 0u);

  Session read_fails{input, 16};
  read_fails.read_fails_at = 64;
  Dialogue second = read_fails.Start();
  RunDialogue(second);
  EXPECT_TRUE(second.failed);
  EXPECT_EQ(read_fails.reads_after_failure, 1u);  // the one that failed
  const std::string prompt = "Enter a Number for Function You Want to use: ";
  const std::string output = read_fails.Output();
  ASSERT_GE(output.size(), prompt.size());
  EXPECT_EQ(output.substr(output.size() - prompt.size()), prompt);
}

// A write fails when the output buffer first fills, long before the input
// in hand is used up: nothing more of that input is answered.
TEST(DialogueTest, AFailedWriteStopsTheReadersAtOnce) {
  std::string input;
  for (int pass = 0; pass < 4000; ++pass) input += "1 2 3 9\n";
  ASSERT_LT(input.size(), kInputBufferSize);  // all of it in one read
  Session session{input};
  session.write_fails_at = 1;  // the first is the prompt before the read
  Dialogue dialogue = session.Start();
  RunDialogue(dialogue);
  EXPECT_TRUE(dialogue.failed);
  EXPECT_EQ(session.reads, 1u);
  EXPECT_LT(dialogue.input.position, input.size() / 10);
}

}  // namespace

}  // namespace dialogue
