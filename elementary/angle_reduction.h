// SPDX-License-Identifier: MIT
// Argument reduction for the trigonometric functions (Payne and Hanek): the
// argument's integer significand times a window of the bits of 2/pi chosen by
// its exponent, in exact integer arithmetic, gives x * 2/pi modulo 4 (the
// quarter turns) to as many bits as the window is long, for every finite
// double.
#ifndef TAVIMOR_ELEMENTARY_ANGLE_REDUCTION_H_
#define TAVIMOR_ELEMENTARY_ANGLE_REDUCTION_H_

#include <cstdint>

namespace elementary {

/// The bits of 2/pi after the binary point, 32 to a word, most significant
/// first: 1920 bits, enough for every double at every window length used.
inline constexpr int kTwoOverPiWords = 60;
extern const std::uint32_t kTwoOverPiBits[kTwoOverPiWords];

/// The bits of pi/2 - 1 after the binary point, 32 to a word, most
/// significant first.
inline constexpr int kHalfPiWords = 32;
extern const std::uint32_t kHalfPiFractionBits[kHalfPiWords];

/// The longest window MultiplyByTwoOverPi accepts, in 32-bit words.
inline constexpr int kMaxWindowWords = 28;

/// A product limbs * 2^-point (little-endian 32-bit limbs) that differs from
/// x * 2/pi by a multiple of 4 and by less than 2^(53 - point) below it.
struct QuarterTurns {
  std::uint32_t limbs[kMaxWindowWords + 2];
  int limb_count;
  int point;  // the position of the bit weighing 1
};

/// Sets `turns` to x * 2/pi for a normal positive `magnitude`, with a window
/// of `words` (at most kMaxWindowWords) words of 2/pi: then
/// 32 * words - 33 <= point, and point <= 32 * words - exponent + 52 for
/// small arguments.
void MultiplyByTwoOverPi(double magnitude, int words, QuarterTurns& turns);

/// The `count` bits (1 to 64) of the product from `position` up, as an
/// integer; bits outside the limbs are zero.
std::uint64_t BitsAt(const QuarterTurns& turns, int position, int count);

/// Rounds the product to the nearest multiple of 2^position: returns those
/// `count` bits (at most 31) of the rounded value, and leaves in `turns` the
/// magnitude of the remainder (at most 2^(position - 1)), which is negative
/// when the product was rounded up.
std::uint32_t RoundAt(QuarterTurns& turns, int position, int count,
                      bool& negative);

/// The position of the highest set bit of the product, -1 when it is zero.
int HighestSetBit(const QuarterTurns& turns);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_ANGLE_REDUCTION_H_
