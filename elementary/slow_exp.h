#ifndef TAVIMOR_ELEMENTARY_SLOW_EXP_H_
#define TAVIMOR_ELEMENTARY_SLOW_EXP_H_

#include <cstdint>

#include "elementary/wide.h"

// The fixed-point exponential the slow paths of Exp and Log share.
namespace elementary {

// ln2 truncated to 288 fraction bits (error below one unit of 2^-288).
constexpr Wide kLn2Wide = {{0x00000000, 0xB17217F7, 0xD1CF79AB, 0xC9E3B398,
                            0x03F2F6AF, 0x40F34326, 0x7298B62D, 0x8A0D175B,
                            0x8BAAFA2B, 0xE7B87620}};

// Bound on ExpOfSmall's error, in units of 2^-288.
constexpr uint32_t kExpOfSmallError = 200;

// exp(r) for |r| <= 0.75, within kExpOfSmallError units of 2^-288.
Wide ExpOfSmall(const SignedWide& r);

}  // namespace elementary

#endif  // TAVIMOR_ELEMENTARY_SLOW_EXP_H_
