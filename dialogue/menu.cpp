// SPDX-License-Identifier: MIT
#include "dialogue/menu.h"

#include <cstddef>
#include <iterator>

#include "dialogue/version.h"
#include "operations/operations.h"

namespace dialogue {

namespace {

constexpr std::string_view kWelcome =
    "Welcome to Tavimor V " TAVIMOR_VERSION "!\n";
constexpr std::string_view kInstruction =
    "Enter Number of Function You want to use!\n\n";
constexpr std::string_view kRule =
    "************************************************************************"
    "\n\n";
// The menu and the question after it, printed in one piece every pass.
constexpr std::string_view kMenu =
    "\n\n01 = Addition\t\t\t02 = Subtraction\n03 = Multiplication\t\t04 = "
    "Division\n05 = Odd or Even\t\t06 = The Remainder\n07 = Find "
    "Power\t\t\t08 = The Square Root\n"
    "09 = Sin \"Degrees\"\t\t10 = Cos \"Degrees\"\n11 = Tan "
    "\"Degrees\"\t\t12 = Cube Root\n13 = Natural Log\t\t14 = Exponential "
    "Function\n15 = Abs value\t\t\t16 = Log Base 10"
    "\n17 = Sin Radian\t\t\t18 = Radian Cos\n19 = Tan Radian"
    "\nEnter a Number for Function You Want to use: ";
constexpr std::string_view kInvalidChoice =
    "Please Return and Enter a valid number!\n\n\n";
constexpr std::string_view kContinuePrompt = "\n\nReturn = 9\nOR\nexit = 8: ";
// Puts the shell's prompt on a fresh line when the input ends mid-dialogue.
constexpr std::string_view kEndOfInput = "\n";

constexpr std::int32_t kReturnToMenu = 9;

void DoNothing(Dialogue&) {}

struct Choice {
  std::int32_t number;
  void (*run)(Dialogue& dialogue);
};

// The menu's numbers and the work behind each; 20 to 22 are silent.
constexpr Choice kChoices[] = {
    {1, operations::Addition},
    {2, operations::Subtraction},
    {3, operations::Multiplication},
    {4, operations::Division},
    {5, operations::OddOrEven},
    {6, operations::TheRemainder},
    {7, operations::FindPower},
    {8, operations::TheSquareRoot},
    {9, operations::SinDegrees},
    {10, operations::CosDegrees},
    {11, operations::TanDegrees},
    {12, operations::CubeRoot},
    {13, operations::NaturalLog},
    {14, operations::ExponentialFunction},
    {15, operations::AbsValue},
    {16, operations::LogBase10},
    {17, operations::SinRadian},
    {18, operations::RadianCos},
    {19, operations::TanRadian},
    {20, DoNothing},
    {21, DoNothing},
    {22, DoNothing},
};

// Row i is menu number i + 1, so that a choice finds its row by index.
constexpr bool InMenuOrder() {
  for (std::size_t i = 0; i < std::size(kChoices); ++i) {
    if (kChoices[i].number != static_cast<std::int32_t>(i) + 1) return false;
  }
  return true;
}
static_assert(InMenuOrder(), "the choice table must list 1, 2, 3, ...");

// The licence notice is four empty texts, so nothing shows for it.
void LicenceNotice(Dialogue&) {}

// One pass: menu, choice, operation, continue prompt. Returns the continue
// answer, or nothing once the input has ended.
std::optional<std::int32_t> RunPass(Dialogue& dialogue) {
  Print(dialogue, kMenu);
  const std::optional<std::int32_t> choice = ReadDecimalWhole(dialogue);
  if (!choice) return std::nullopt;
  RunChoice(dialogue, *choice);
  if (dialogue.finished) return std::nullopt;
  Print(dialogue, kContinuePrompt);
  return ReadDecimalWhole(dialogue);
}

}  // namespace

void WelcomeMessage(Dialogue& dialogue) { Print(dialogue, kWelcome); }

void RunChoice(Dialogue& dialogue, std::int32_t choice) {
  constexpr auto kLast = static_cast<std::int32_t>(std::size(kChoices));
  if (choice >= 1 && choice <= kLast) {
    kChoices[choice - 1].run(dialogue);
  } else {
    Print(dialogue, kInvalidChoice);
  }
}

void RunDialogue(Dialogue& dialogue) {
  WelcomeMessage(dialogue);
  LicenceNotice(dialogue);
  Print(dialogue, kInstruction);
  Print(dialogue, kRule);
  std::optional<std::int32_t> answer = kReturnToMenu;
  while (answer == kReturnToMenu) answer = RunPass(dialogue);
  if (!answer) Print(dialogue, kEndOfInput);
  Flush(dialogue);
}

}  // namespace dialogue
