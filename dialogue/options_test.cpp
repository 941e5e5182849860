// SPDX-License-Identifier: MIT
// The command line: which arguments replace the dialogue, which are refused,
// and what is printed for them.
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

std::string Unrecognized(const std::string& shown) {
  return "tavimor: unrecognized option '" + shown +
         "'\nTry 'tavimor --help' for more information.\n";
}

std::string Unexpected(const std::string& shown) {
  return "tavimor: unexpected argument '" + shown +
         "'\nTry 'tavimor --help' for more information.\n";
}

TEST(RequestFromArgumentsTest, TheFirstArgumentDecides) {
  struct Case {
    std::initializer_list<const char*> arguments;
    Command command;
    std::string complaint;
  };
  const Case cases[] = {
      {{}, Command::kDialogue, ""},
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
    EXPECT_EQ(request.complaint, c.complaint) << shown;
  }
}

TEST(RequestFromArgumentsTest, ShowsNoControlBytesOfAnArgument) {
  // An argument that would recolour the terminal, and bytes past ASCII, come
  // out as \xHH; printable ASCII, the quote and the backslash as they are.
  EXPECT_EQ(RequestFor({"--\x1b]11;rgb:00/80/80\x07"}).complaint,
            Unrecognized("--\\x1b]11;rgb:00/80/80\\x07"));
  EXPECT_EQ(RequestFor({"gr\xc3\xbc\xc3\x9f\x7f\x01\n"}).complaint,
            Unexpected("gr\\xc3\\xbc\\xc3\\x9f\\x7f\\x01\\x0a"));
  EXPECT_EQ(RequestFor({"it's a\\b ~"}).complaint, Unexpected("it's a\\b ~"));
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
