// SPDX-License-Identifier: MIT
// Buffered printing of texts and result texts, and the shared error message.
#include <algorithm>

#include "dialogue/dialogue.h"
#include "exact/float_evaluation.h"

namespace dialogue {

namespace {

constexpr std::string_view kMathError =
    "Math Error! Equation is not Mathematically correct";

// Renders one value into the buffer, writing the buffer out first when it
// has no room for the longest rendering.
void PrintValue(Dialogue& dialogue, const Conversion& conversion,
                const FormatArg& value) {
  if (kOutputBufferSize - dialogue.output_size < kMaxRenderedLength) {
    Flush(dialogue);
  }
  char* const start = dialogue.output.data();
  char* const end =
      conversion.kind == FormatArg::Kind::kReal
          ? RenderFixed(start + dialogue.output_size, value.real,
                        conversion.digits)
          : RenderWhole(start + dialogue.output_size, value.whole);
  dialogue.output_size = static_cast<std::size_t>(end - start);
}

}  // namespace

void PrintThroughFlush(Dialogue& dialogue, std::string_view text) {
  while (!text.empty()) {
    const std::size_t count =
        std::min(text.size(), kOutputBufferSize - dialogue.output_size);
    std::copy(text.begin(), text.begin() + count,
              dialogue.output.data() + dialogue.output_size);
    dialogue.output_size += count;
    text.remove_prefix(count);
    if (dialogue.output_size == kOutputBufferSize) Flush(dialogue);
  }
}

void PrintResult(Dialogue& dialogue, const ResultText& text,
                 std::initializer_list<FormatArg> args) {
  const FormatArg* next = args.begin();
  for (int i = 0; i < text.count; ++i) {
    Print(dialogue, text.literals[i]);
    if (next == args.end()) {
      Print(dialogue, text.written[i]);
    } else {
      PrintValue(dialogue, text.conversions[i], *next++);
    }
  }
  Print(dialogue, text.literals[text.count]);
}

void Flush(Dialogue& dialogue) {
  if (dialogue.output_size == 0) return;
  const std::string_view pending(dialogue.output.data(), dialogue.output_size);
  if (!dialogue.failed && !dialogue.streams.write(pending)) {
    dialogue.failed = true;
  }
  dialogue.output_size = 0;
}

void MathError(Dialogue& dialogue) { Print(dialogue, kMathError); }

}  // namespace dialogue
