// SPDX-License-Identifier: MIT
// What every exhaustive check shares: its 2^32 float bit patterns cut into
// blocks, handed out one at a time to a pool of threads.
#ifndef TAVIMOR_TESTS_EXHAUSTIVE_BLOCKS_ON_THREADS_H_
#define TAVIMOR_TESTS_EXHAUSTIVE_BLOCKS_ON_THREADS_H_

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace exhaustive {

inline constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
inline constexpr std::uint64_t kBlockSize = std::uint64_t{1} << 16;
inline constexpr std::uint64_t kBlocks = kPatterns / kBlockSize;

// The threads a check runs on: TAVIMOR_THREADS when it holds a number from
// 1 to 1024, otherwise every hardware thread, but at most `most`.
inline unsigned ThreadCount(unsigned most) {
  if (const char* text = std::getenv("TAVIMOR_THREADS")) {
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && count >= 1 && count <= 1024) {
      return static_cast<unsigned>(count);
    }
  }
  return std::clamp(std::thread::hardware_concurrency(), 1u, most);
}

// Calls `check(block)` once for each block from 0 to `blocks` - 1, on
// `threads` threads that each take the next block until none is left, and
// `finish()` on each thread before it ends. Returns the seconds taken.
template <typename Check, typename Finish>
double ForEachBlock(std::uint64_t blocks, unsigned threads, Check check,
                    Finish finish) {
  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) {
    pool.emplace_back([&] {
      for (std::uint64_t block = next++; block < blocks; block = next++) {
        check(block);
      }
      finish();
    });
  }
  for (std::thread& thread : pool) thread.join();
  const std::chrono::duration<double> elapsed =
      std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

template <typename Check>
double ForEachBlock(std::uint64_t blocks, unsigned threads, Check check) {
  return ForEachBlock(blocks, threads, check, [] {});
}

}  // namespace exhaustive

#endif  // TAVIMOR_TESTS_EXHAUSTIVE_BLOCKS_ON_THREADS_H_
