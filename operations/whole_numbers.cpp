// SPDX-License-Identifier: MIT
// Odd or Even, The Remainder and Find Power.
#include "operations/whole_numbers.h"

#include <limits>

#include "exact/float_evaluation.h"
#include "operations/operations.h"

namespace operations {

namespace {

constexpr std::string_view kOddOrEvenPrompt =
    "Enter A Number to check if it is odd or even: ";
constexpr std::string_view kEven = "This is EVEN Number";
constexpr std::string_view kOdd = "This Number is ODD";

constexpr std::string_view kDividendPrompt = "Enter an Integer as a Dividend: ";
constexpr std::string_view kDivisorPrompt = "Enter an Integer as a Divisor: ";
constexpr dialogue::ResultText kRemainderText = "The Remainder is %0.1i";

constexpr std::string_view kBasePrompt = "Enter The Base: ";
constexpr std::string_view kExponentPrompt = "Enter the Power: ";
constexpr dialogue::ResultText kPowerText = "The Result is %0.1lli";
constexpr std::string_view kOverflow =
    "Overflow Error! The Result is out of range";

// The magnitude of the most negative 64-bit value, 2^63.
constexpr std::uint64_t kMostNegativeMagnitude =
    std::uint64_t{std::numeric_limits<std::int64_t>::max()} + 1;

std::uint64_t Magnitude(std::int64_t value) {
  // Negating in unsigned arithmetic is defined for the most negative value.
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

PowerResult Value(std::int64_t value) {
  return {PowerResult::Kind::kValue, value};
}

// The power of a base of magnitude 2 or more to an exponent of 1 or more.
// Its magnitude at least doubles with each step, so past 2^63 it has left the
// range, and no exponent needs more than 63 multiplications to tell.
PowerResult PowerOfLargeBase(std::int64_t base, std::int64_t exponent) {
  const bool negative = base < 0 && exponent % 2 != 0;
  const std::uint64_t limit =
      negative ? kMostNegativeMagnitude : kMostNegativeMagnitude - 1;
  const std::uint64_t factor = Magnitude(base);
  std::uint64_t magnitude = 1;
  for (std::int64_t step = 0; step < exponent; ++step) {
    if (magnitude > limit / factor) return {PowerResult::Kind::kOverflow, 0};
    magnitude *= factor;
  }
  if (!negative) return Value(static_cast<std::int64_t>(magnitude));
  if (magnitude == kMostNegativeMagnitude) {
    return Value(std::numeric_limits<std::int64_t>::min());
  }
  return Value(-static_cast<std::int64_t>(magnitude));
}

}  // namespace

std::optional<std::int32_t> Remainder(std::int32_t dividend,
                                      std::int32_t divisor) {
  if (divisor == 0) return std::nullopt;
  // The most negative dividend divided by -1 overflows, though its remainder
  // is 0 like that of every other dividend.
  if (divisor == -1) return 0;
  return dividend % divisor;
}

PowerResult Power(std::int64_t base, std::int64_t exponent) {
  const bool odd = exponent % 2 != 0;
  if (exponent == 0) return Value(1);
  if (base == 1) return Value(1);
  if (base == -1) return Value(odd ? -1 : 1);
  if (exponent < 0) return {PowerResult::Kind::kNoWhole, 0};
  if (base == 0) return Value(0);
  return PowerOfLargeBase(base, exponent);
}

void OddOrEven(dialogue::Dialogue& dialogue) {
  dialogue::Print(dialogue, kOddOrEvenPrompt);
  const std::optional<std::int32_t> number = dialogue::ReadWhole(dialogue);
  if (!number) return;
  // The remainder is 1 or -1 for an odd number, by the sign of the number.
  dialogue::Print(dialogue, *number % 2 == 0 ? kEven : kOdd);
}

void TheRemainder(dialogue::Dialogue& dialogue) {
  dialogue::Print(dialogue, kDividendPrompt);
  const std::optional<std::int32_t> dividend = dialogue::ReadWhole(dialogue);
  if (!dividend) return;
  dialogue::Print(dialogue, kDivisorPrompt);
  const std::optional<std::int32_t> divisor = dialogue::ReadWhole(dialogue);
  if (!divisor) return;
  const std::optional<std::int32_t> remainder = Remainder(*dividend, *divisor);
  if (!remainder) {
    dialogue::MathError(dialogue);
    return;
  }
  dialogue::PrintResult<kRemainderText>(dialogue, dialogue::Whole(*remainder));
}

void FindPower(dialogue::Dialogue& dialogue) {
  dialogue::Print(dialogue, kBasePrompt);
  const std::optional<std::int64_t> base = dialogue::ReadLongWhole(dialogue);
  if (!base) return;
  dialogue::Print(dialogue, kExponentPrompt);
  const std::optional<std::int64_t> exponent =
      dialogue::ReadLongWhole(dialogue);
  if (!exponent) return;
  const PowerResult power = Power(*base, *exponent);
  switch (power.kind) {
    case PowerResult::Kind::kValue:
      dialogue::PrintResult<kPowerText>(dialogue, dialogue::Whole(power.value));
      return;
    case PowerResult::Kind::kOverflow:
      dialogue::Print(dialogue, kOverflow);
      return;
    case PowerResult::Kind::kNoWhole:
      dialogue::MathError(dialogue);
      return;
  }
}

}  // namespace operations
