// SPDX-License-Identifier: MIT
#include "tests/support/counted_looks.h"

namespace dialogue {
namespace {

// Sums looks per thread without locking, so TakeCountedLooks must run on the same thread as the
// CountLooks calls it measures.
thread_local std::uint64_t counted_looks = 0;

}  // namespace

void CountLooks(std::uint64_t looks) { counted_looks += looks; }

std::uint64_t TakeCountedLooks() {
  const std::uint64_t looks = counted_looks;
  counted_looks = 0;
  return looks;
}

}  // namespace dialogue
