// Buffered printing of texts, and the shared error message.
#include "dialogue/dialogue.h"

namespace {

constexpr std::string_view kMathError =
    "Math Error! Equation is not Mathematically correct";

// Output beyond this size is written without waiting for the next read.
constexpr std::size_t kOutputBufferSize = std::size_t{64} * 1024;

}  // namespace

void Print(Dialogue& dialogue, std::string_view text) {
  if (dialogue.failed) return;
  dialogue.output += text;
  if (dialogue.output.size() >= kOutputBufferSize) Flush(dialogue);
}

void PrintResult(Dialogue& dialogue, std::string_view text,
                 std::initializer_list<FormatArg> args) {
  Print(dialogue, FormatText(text, args));
}

void Flush(Dialogue& dialogue) {
  if (dialogue.output.empty()) return;
  if (!dialogue.failed && !dialogue.streams.write(dialogue.output)) {
    dialogue.failed = true;
  }
  dialogue.output.clear();
}

void MathError(Dialogue& dialogue) { Print(dialogue, kMathError); }
