// SPDX-License-Identifier: MIT
// The command line: which arguments replace the dialogue, and what is printed
// for them.
#include "dialogue/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dialogue {

namespace {

Command CommandFor(std::initializer_list<const char*> arguments) {
  const std::vector<const char*> list(arguments);
  return CommandFromArguments(static_cast<int>(list.size()), list.data());
}

TEST(CommandFromArgumentsTest, PicksTheFirstOptionAndIgnoresTheRest) {
  struct Case {
    std::initializer_list<const char*> arguments;
    Command command;
  };
  const Case cases[] = {
      {{}, Command::kDialogue},
      {{"-h"}, Command::kHelp},
      {{"--help"}, Command::kHelp},
      {{"-V"}, Command::kVersion},
      {{"--version"}, Command::kVersion},
      // Anything else is ignored, wherever it stands.
      {{"x", "--help"}, Command::kHelp},
      {{"-q", "7", "-V"}, Command::kVersion},
      {{"--verbose", "-v", "-H", "help", ""}, Command::kDialogue},
      // No abbreviations, no bundling, no values.
      {{"--hel"}, Command::kDialogue},
      {{"-hV"}, Command::kDialogue},
      {{"--version=2"}, Command::kDialogue},
      // The first option decides.
      {{"-V", "--help"}, Command::kVersion},
      {{"--help", "-V"}, Command::kHelp},
      // "--" ends the options: what follows is an ignored argument.
      {{"--", "--help"}, Command::kDialogue},
      {{"-V", "--"}, Command::kVersion},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments)
      shown += std::string(argument) + ' ';
    EXPECT_EQ(CommandFor(c.arguments), c.command) << shown;
  }
}

TEST(OptionTextsTest, VersionLineAndUsageShape) {
  EXPECT_EQ(VersionText(), "tavimor 1.6.1\n");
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
