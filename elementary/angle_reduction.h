// SPDX-License-Identifier: MIT
// Argument reduction for the trigonometric functions (Payne and Hanek): the
// argument's integer significand times a window of the bits of 2/pi chosen by
// its exponent, in exact integer arithmetic, gives x * 2/pi modulo 4 (the
// quarter turns) to as many bits as the window is long, for every finite
// double.
#ifndef TAVIMOR_ELEMENTARY_ANGLE_REDUCTION_H_
#define TAVIMOR_ELEMENTARY_ANGLE_REDUCTION_H_

#include <cstdint>

#include "exact/natural.h"

namespace elementary {

// The bits of 2/pi after the binary point, 32 to a word, least significant
// word first: word i weighs 2^(-32 (kTwoOverPiWords - i)). 1920 bits, enough
// for every double at every window length used.
inline constexpr int kTwoOverPiWords = 60;
extern const std::uint32_t kTwoOverPiBits[kTwoOverPiWords];

// The bits of pi/2 - 1 after the binary point, in the same order.
inline constexpr int kHalfPiWords = 32;
extern const std::uint32_t kHalfPiFractionBits[kHalfPiWords];

// The longest window MultiplyByTwoOverPi accepts, in 32-bit words.
inline constexpr int kMaxWindowWords = 28;

// A product limb * 2^-point that differs from x * 2/pi by a multiple of 4 and
// by less than 2^(53 - point) below it.
struct QuarterTurns {
  std::uint32_t limb[kMaxWindowWords + 2];  // least significant first
  int count;
  int point;  // the position of the bit weighing 1
};

inline exact::Limbs View(const QuarterTurns& turns) {
  return {turns.limb, turns.count};
}

// Sets `turns` to x * 2/pi for a normal positive `magnitude`, with a window
// of `words` (at most kMaxWindowWords) words of 2/pi: then
// 32 * words - 33 <= point, and point <= 32 * words - exponent + 52 for
// small arguments.
void MultiplyByTwoOverPi(double magnitude, int words, QuarterTurns& turns);

// Rounds the product to the nearest multiple of 2^position, halves up:
// returns those `count` bits (at most 31) of the rounded value, and leaves in
// `turns` the magnitude of the remainder (at most 2^(position - 1)), which is
// negative when the product was rounded up.
std::uint32_t SplitAt(QuarterTurns& turns, int position, int count,
                      bool& negative);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_ANGLE_REDUCTION_H_
