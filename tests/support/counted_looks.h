// SPDX-License-Identifier: MIT
// The readers' count of their work, for the tests of its bound
// (kLooksPerInputByte). A program that links tavimor_counted_readers reads
// through a build of the readers that counts every look (dialogue/looks.h);
// the program itself counts nothing.
#ifndef TAVIMOR_TESTS_SUPPORT_COUNTED_LOOKS_H_
#define TAVIMOR_TESTS_SUPPORT_COUNTED_LOOKS_H_

#include <cstdint>

#include "dialogue/looks.h"

namespace dialogue {

// The looks counted since the last call (or the start), on this thread;
// starts the count again at 0.
std::uint64_t TakeCountedLooks();

}  // namespace dialogue

#endif  // TAVIMOR_TESTS_SUPPORT_COUNTED_LOOKS_H_
