// SPDX-License-Identifier: MIT
// A 64-bit digest of the seven functions' results over a fixed sample of
// arguments: the same value on every platform exactly when every result is
// the same. Tests and check programs only.
#ifndef TAVIMOR_TESTS_SUPPORT_RESULT_DIGEST_H_
#define TAVIMOR_TESTS_SUPPORT_RESULT_DIGEST_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "tests/support/tested_functions.h"

namespace elementary {

// The digest of MPFR's correctly rounded results over the sample, computed
// once with MPFR (a test checks it still is); every build of our functions
// must give it.
inline constexpr std::uint64_t kCorrectlyRoundedDigest = 0xea142b1e8b1212ba;

// The float bit patterns of the sample (SplitMix64 from a fixed seed).
inline constexpr std::uint32_t kDigestPatterns = std::uint32_t{1} << 21;

// The digest of `functions` (rows as in kOurFunctions) at every pattern of
// the sample widened to double, and for the trigonometric rows also at
// DegreesToRadians of every pattern. Results are hashed by ResultBits, so
// every NaN counts the same. Prints the digest of each function and argument
// kind, then the whole digest beside kCorrectlyRoundedDigest; returns 0 when
// they are equal, 1 otherwise. `source` names the functions in the output;
// several threads compute, and each calls `thread_done` (when not null)
// before it ends.
int CheckDigest(std::string_view source,
                const std::array<NamedFunction, kFunctionCount>& functions,
                void (*thread_done)());

}  // namespace elementary

#endif  // TAVIMOR_TESTS_SUPPORT_RESULT_DIGEST_H_
