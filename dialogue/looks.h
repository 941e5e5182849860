// SPDX-License-Identifier: MIT
// The readers' bound on their work, and the count that shows it: every look
// at an input byte, and every byte moved within the input buffer, is a look.
// Only the build of the readers that the tests of the bound link counts
// (compiled with TAVIMOR_COUNT_LOOKS, see tests/support/counted_looks.h);
// in the program's readers CountLooks is empty, and its calls compile to
// nothing.
#ifndef TAVIMOR_DIALOGUE_LOOKS_H_
#define TAVIMOR_DIALOGUE_LOOKS_H_

#include <cstdint>

namespace dialogue {

// The bound: a byte is looked at by at most four steps (skipping white
// space, a scanner, the scanner that stops before it, dropping its line)
// and moved at most twice as lookahead across reads. A number that a read
// boundary cuts is scanned once more from its start, so its first byte may
// take a seventh look; the byte before it, the end of white space or of a
// number that stopped there, takes at most five.
inline constexpr std::uint64_t kLooksPerInputByte = 6;

// Counts `looks` more looks.
#if defined(TAVIMOR_COUNT_LOOKS)
void CountLooks(std::uint64_t looks);
#else
inline void CountLooks(std::uint64_t /*looks*/) {}
#endif

}  // namespace dialogue

#endif  // TAVIMOR_DIALOGUE_LOOKS_H_
