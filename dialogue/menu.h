// SPDX-License-Identifier: MIT
// The dialogue from start to end: banner, menu loop and continue prompt.
#ifndef TAVIMOR_DIALOGUE_MENU_H_
#define TAVIMOR_DIALOGUE_MENU_H_

#include <cstdint>

#include "dialogue/dialogue.h"

namespace dialogue {

// Prints the welcome line.
void WelcomeMessage(Dialogue& dialogue);

// Runs the operation of menu number `choice`; 20 to 22 do nothing, and any
// other number outside the menu prints the invalid-choice message.
void RunChoice(Dialogue& dialogue, std::int32_t choice);

// Runs the whole dialogue: the banner once, then menu passes while the user
// answers 9 to the continue prompt. When the input ends, it stops at once
// with a line break and returns as if the user had chosen to leave. All
// output is written before it returns. When a stream fails it stops at once,
// and `dialogue.failed` says so.
void RunDialogue(Dialogue& dialogue);

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_MENU_H_
