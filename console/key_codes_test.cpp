// SPDX-License-Identifier: MIT
// One key press read whole from a _getch-like source: the codes it takes, and
// that it never waits for a code that is not there.
#include "console/key_codes.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace console {

namespace {

// The codes the keyboard has ready, as _getch would return them in turn.
std::deque<int> ready;
// Set when a read found nothing ready: a real _getch would wait there.
bool waited = false;

int GetCode() {
  if (ready.empty()) {
    waited = true;
    return -1;
  }
  const int code = ready.front();
  ready.pop_front();
  return code;
}

bool CodeWaiting() { return !ready.empty(); }

TEST(ReadOneKeyTest, TakesTheWholeKeyAndNothingMore) {
  struct Case {
    const char* key;
    std::vector<int> codes;  // what is ready when the read starts
    std::size_t taken;
  };
  const Case cases[] = {
      {"a letter", {'x'}, 1},
      {"Ctrl-C, a key like any other", {0x03}, 1},
      {"Enter", {'\r'}, 1},
      {"Esc", {0x1B}, 1},
      {"the up arrow", {0xE0, 0x48}, 2},
      {"Delete", {0xE0, 0x53}, 2},
      {"F1", {0x00, 0x3B}, 2},
      {"F12", {0xE0, 0x86}, 2},
      {"Alt and a letter", {0x00, 0x2D}, 2},
      // The next key press stays for whoever reads next.
      {"a letter, then another key", {'x', 'y'}, 1},
      {"an arrow, then another key", {0xE0, 0x50, 'y'}, 2},
      {"F1, then an arrow", {0x00, 0x3B, 0xE0, 0x48}, 2},
      // 0xE0 alone is a character (alpha in code page 437): no second code.
      {"the character 0xE0", {0xE0}, 1},
      // Codes near the prefixes are keys of their own.
      {"the character 0xE1", {0xE1, 'y'}, 1},
      {"the character 0xDF", {0xDF, 'y'}, 1},
      {"Ctrl-A", {0x01, 'y'}, 1},
  };
  for (const Case& c : cases) {
    ready.assign(c.codes.begin(), c.codes.end());
    waited = false;
    ReadOneKey(GetCode, CodeWaiting);
    EXPECT_EQ(c.codes.size() - ready.size(), c.taken) << c.key;
    EXPECT_FALSE(waited) << c.key;
  }
}

}  // namespace

}  // namespace console
