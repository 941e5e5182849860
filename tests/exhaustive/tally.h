// SPDX-License-Identifier: MIT
// What every exhaustive check counts: the faults its threads find, the first
// few of them printed whole, one line each.
#ifndef TAVIMOR_TESTS_EXHAUSTIVE_TALLY_H_
#define TAVIMOR_TESTS_EXHAUSTIVE_TALLY_H_

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace exhaustive {

// The faults shown unless a check says otherwise.
inline constexpr std::uint64_t kFaultsShown = 10;

class Tally {
 public:
  explicit Tally(std::uint64_t shown = kFaultsShown) : shown_(shown) {}

  // Counts one fault and, when it is among the first shown, prints it: one
  // printf of `format` with `args`, never mixed with another thread's line.
  template <typename... Args>
  void Fault(const char* format, Args... args) {
    if (faults_.fetch_add(1) >= shown_) return;
    Print(format, args...);
  }

  // Prints a line whole among the threads' lines, and flushes it.
  template <typename... Args>
  void Print(const char* format, Args... args) {
    const std::lock_guard<std::mutex> lock(print_);
    std::printf(format, args...);
    std::fflush(stdout);
  }

  std::uint64_t faults() const { return faults_.load(); }

 private:
  const std::uint64_t shown_;
  std::atomic<std::uint64_t> faults_{0};
  std::mutex print_;
};

}  // namespace exhaustive

#endif  // TAVIMOR_TESTS_EXHAUSTIVE_TALLY_H_
