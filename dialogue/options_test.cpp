// SPDX-License-Identifier: MIT
// The command line: which arguments replace the dialogue, which leave a part
// of it out, which are refused, and what is printed for them.
#include "dialogue/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dialogue {

namespace {

Request RequestFor(std::initializer_list<const char*> arguments) {
  const std::vector<const char*> list(arguments);
  return RequestFromArguments(static_cast<int>(list.size()), list.data());
}

// The complaint as WriteComplaint writes it, every piece in turn; empty
// when the request is no misuse.
std::string ComplaintOf(const Request& request) {
  if (request.command != Command::kMisuse) return "";
  std::string complaint;
  EXPECT_TRUE(WriteComplaint(request, [&complaint](std::string_view bytes) {
    complaint += bytes;
    return true;
  }));
  return complaint;
}

std::string ComplaintFor(std::initializer_list<const char*> arguments) {
  return ComplaintOf(RequestFor(arguments));
}

std::string Unrecognized(const std::string& shown) {
  return "tavimor: unrecognized option '" + shown +
         "'\nTry 'tavimor --help' for more information.\n";
}

std::string Unexpected(const std::string& shown) {
  return "tavimor: unexpected argument '" + shown +
         "'\nTry 'tavimor --help' for more information.\n";
}

TEST(RequestFromArgumentsTest, TheFirstArgumentButTheLeaveOutsDecides) {
  struct Case {
    std::initializer_list<const char*> arguments;
    Command command;
    std::string complaint;
  };
  const Case cases[] = {
      {{}, Command::kDialogue, ""},
      // The options that leave a part of the dialogue out come first, and
      // do not decide: what follows them is read.
      {{"--no-wait", "--help"}, Command::kHelp, ""},
      {{"--no-color", "--no-wait", "-V"}, Command::kVersion, ""},
      {{"--no-wait", "--frobnicate"},
       Command::kMisuse,
       Unrecognized("--frobnicate")},
      {{"--no-color", "foo"}, Command::kMisuse, Unexpected("foo")},
      {{"--no-wait", "--", "--no-color"},
       Command::kMisuse,
       Unexpected("--no-color")},
      {{"--no-waits"}, Command::kMisuse, Unrecognized("--no-waits")},
      {{"--no-colour"}, Command::kMisuse, Unrecognized("--no-colour")},
      {{"--no-color=always"},
       Command::kMisuse,
       Unrecognized("--no-color=always")},
      {{"--no-wait", "--help", "--frobnicate"}, Command::kHelp, ""},
      {{"-h"}, Command::kHelp, ""},
      {{"--help"}, Command::kHelp, ""},
      {{"-V"}, Command::kVersion, ""},
      {{"--version"}, Command::kVersion, ""},
      // An option ends the reading: what follows it is not looked at.
      {{"-V", "--help"}, Command::kVersion, ""},
      {{"--help", "-x"}, Command::kHelp, ""},
      {{"-V", "--"}, Command::kVersion, ""},
      // Anything else is refused, before any option behind it.
      {{"--frobnicate"}, Command::kMisuse, Unrecognized("--frobnicate")},
      {{"-x", "--help"}, Command::kMisuse, Unrecognized("-x")},
      {{"foo"}, Command::kMisuse, Unexpected("foo")},
      {{"7", "-V"}, Command::kMisuse, Unexpected("7")},
      {{"help"}, Command::kMisuse, Unexpected("help")},
      {{""}, Command::kMisuse, Unexpected("")},
      // "-" alone names standard input by custom: an operand, not an option.
      {{"-"}, Command::kMisuse, Unexpected("-")},
      // No abbreviations, no bundling, no values, no other case.
      {{"--hel"}, Command::kMisuse, Unrecognized("--hel")},
      {{"-hV"}, Command::kMisuse, Unrecognized("-hV")},
      {{"--version=2"}, Command::kMisuse, Unrecognized("--version=2")},
      {{"-H"}, Command::kMisuse, Unrecognized("-H")},
      {{"---help"}, Command::kMisuse, Unrecognized("---help")},
      // "--" ends the options; the program takes no operands after it.
      {{"--"}, Command::kDialogue, ""},
      {{"--", "--help"}, Command::kMisuse, Unexpected("--help")},
      {{"--", "--"}, Command::kMisuse, Unexpected("--")},
      {{"--", "foo", "bar"}, Command::kMisuse, Unexpected("foo")},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments)
      shown += std::string(argument) + ' ';
    const Request request = RequestFor(c.arguments);
    EXPECT_EQ(request.command, c.command) << shown;
    EXPECT_EQ(ComplaintOf(request), c.complaint) << shown;
  }
}

TEST(RequestFromArgumentsTest, WhatTheDialogueLeavesOut) {
  struct Case {
    std::initializer_list<const char*> arguments;
    bool no_wait;
    bool no_color;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"--"}, false, false},
      {{"--no-wait"}, true, false},
      {{"--no-color"}, false, true},
      {{"--no-wait", "--no-color"}, true, true},
      {{"--no-color", "--no-wait"}, true, true},
      {{"--no-wait", "--no-wait"}, true, false},
      {{"--no-color", "--"}, false, true},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments)
      shown += std::string(argument) + ' ';
    const Request request = RequestFor(c.arguments);
    EXPECT_EQ(request.command, Command::kDialogue) << shown;
    EXPECT_EQ(request.no_wait, c.no_wait) << shown;
    EXPECT_EQ(request.no_color, c.no_color) << shown;
  }
}

TEST(RequestFromArgumentsTest, ShowsNoControlBytesOfAnArgument) {
  // An argument that would recolour the terminal, and bytes past ASCII, come
  // out as \xHH; printable ASCII, the quote and the backslash as they are.
  EXPECT_EQ(ComplaintFor({"--\x1b]11;rgb:00/80/80\x07"}),
            Unrecognized("--\\x1b]11;rgb:00/80/80\\x07"));
  EXPECT_EQ(ComplaintFor({"gr\xc3\xbc\xc3\x9f\x7f\x01\n"}),
            Unexpected("gr\\xc3\\xbc\\xc3\\x9f\\x7f\\x01\\x0a"));
  EXPECT_EQ(ComplaintFor({"it's a\\b ~"}), Unexpected("it's a\\b ~"));
}

TEST(WriteComplaintTest, AnyArgumentInPiecesOfAFixedSize) {
  // An argument far longer than a piece, its shown bytes crossing the
  // pieces' ends: the pieces together are the whole complaint, none of them
  // longer than the first, and a short complaint is one piece.
  std::string argument = "--";
  for (int i = 0; i < 1000; ++i) argument += i % 7 == 0 ? '\x1b' : 'a';
  std::string shown = "--";
  for (int i = 0; i < 1000; ++i) shown += i % 7 == 0 ? "\\x1b" : "a";
  const Request request = RequestFor({argument.c_str()});
  std::vector<std::string> pieces;
  EXPECT_TRUE(WriteComplaint(request, [&pieces](std::string_view bytes) {
    pieces.emplace_back(bytes);
    return true;
  }));
  std::string whole;
  for (const std::string& piece : pieces) {
    EXPECT_LE(piece.size(), pieces.front().size());
    whole += piece;
  }
  EXPECT_EQ(whole, Unrecognized(shown));
  EXPECT_GT(pieces.size(), 1u);
  EXPECT_EQ(ComplaintFor({"foo"}), Unexpected("foo"));
  int writes = 0;
  EXPECT_TRUE(WriteComplaint(RequestFor({"foo"}), [&writes](std::string_view) {
    ++writes;
    return true;
  }));
  EXPECT_EQ(writes, 1);
}

TEST(WriteComplaintTest, AFailedWriteIsReportedAndEndsTheWriting) {
  std::string argument(1000, 'x');
  int writes = 0;
  EXPECT_FALSE(WriteComplaint(RequestFor({argument.c_str()}),
                              [&writes](std::string_view) {
                                ++writes;
                                return false;
                              }));
  EXPECT_EQ(writes, 1);
}

TEST(OptionTextsTest, VersionLineAndUsageShape) {
  EXPECT_EQ(VersionText(), "tavimor 1.6.1\n");
  EXPECT_EQ(kMisuseStatus, 2);
  const std::string_view help = HelpText();
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');
  EXPECT_EQ(help.substr(0, 15), "Usage: tavimor ");
  // Every line fits an 80-column terminal.
  std::size_t line_start = 0;
  while (line_start < help.size()) {
    const std::size_t line_end = help.find('\n', line_start);
    EXPECT_LE(line_end - line_start, 79u) << help.substr(line_start);
    line_start = line_end + 1;
  }
}

}  // namespace

}  // namespace dialogue
