// SPDX-License-Identifier: MIT
// Buffered printing of texts and result texts, and the shared error message.
#include <algorithm>

#include "dialogue/dialogue.h"
#include "exact/float_evaluation.h"

namespace dialogue {

namespace {

constexpr std::string_view kMathError =
    "Math Error! Equation is not Mathematically correct";

}  // namespace

// Cuts the text into pieces that fit the free space: with 10 bytes free, a 25-byte text gives up
// 10 first, and the rest follows after a flush.
void PrintThroughFlush(Dialogue& dialogue, std::string_view text) {
  while (!text.empty()) {
    const std::size_t count =
        std::min(text.size(), kOutputBufferSize - dialogue.output_size);
    std::copy(text.begin(), text.begin() + count,
              dialogue.output.data() + dialogue.output_size);
    dialogue.output_size += count;
    text.remove_prefix(count);
    // Emptied as soon as it is full, so the next pass has room to copy into.
    if (dialogue.output_size == kOutputBufferSize) Flush(dialogue);
  }
}

void Flush(Dialogue& dialogue) {
  if (dialogue.output_size == 0) return;
  const std::string_view pending(dialogue.output.data(), dialogue.output_size);
  // After one failed write, later output is dropped without another attempt.
  if (!dialogue.failed && !dialogue.streams.write(pending)) {
    dialogue.failed = true;
  }
  // Reset even on failure, or PrintThroughFlush would loop forever on a full buffer.
  dialogue.output_size = 0;
}

void MathError(Dialogue& dialogue) { Print(dialogue, kMathError); }

}  // namespace dialogue
