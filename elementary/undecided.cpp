// SPDX-License-Identifier: MIT
#include "elementary/undecided.h"

#include <atomic>

namespace elementary {
namespace {

// Keeps one process-wide tally, atomic so that concurrent calls lose no increment.
std::atomic<std::uint32_t> undecided_calls{0};

}  // namespace

void CountUndecided() {
  // Relaxed order suffices because the count publishes no other data.
  undecided_calls.fetch_add(1, std::memory_order_relaxed);
}

std::uint32_t UndecidedCount() {
  return undecided_calls.load(std::memory_order_relaxed);
}

}  // namespace elementary
