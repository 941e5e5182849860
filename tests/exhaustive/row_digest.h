// SPDX-License-Identifier: MIT
// The digest of one function's results over the 2^32 float patterns, or over
// every 2^kStrideLog2-th of them, in pattern order: the proof sweeps hash our
// results and the MPFR check hashes the correctly rounded ones, and equal
// digests stand for equal results. Check programs only.
#ifndef TAVIMOR_TESTS_EXHAUSTIVE_ROW_DIGEST_H_
#define TAVIMOR_TESTS_EXHAUSTIVE_ROW_DIGEST_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/exhaustive/blocks_on_threads.h"
#include "tests/support/tested_functions.h"

namespace exhaustive {

// One row of the proof: a function of kOurFunctions over the patterns
// widened to double, or over DegreesToRadians of the patterns.
struct Row {
  std::size_t function;  // in elementary::kOurFunctions
  bool degrees;
};

inline constexpr std::size_t kRowCount = 10;

// The seven functions in radians, then sin, cos and tan of degrees.
inline constexpr std::array<Row, kRowCount> kRows = {{{0, false},
                                                      {1, false},
                                                      {2, false},
                                                      {3, false},
                                                      {4, false},
                                                      {5, false},
                                                      {6, false},
                                                      {0, true},
                                                      {1, true},
                                                      {2, true}}};

// "sin", ..., "cbrt", "sin of degrees", ...
inline std::string RowName(const Row& row) {
  return std::string(elementary::kOurFunctions[row.function].name) +
         (row.degrees ? " of degrees" : "");
}

// The strided sweep takes the patterns that are multiples of 2^kStrideLog2:
// 2^24 of them, a sweep that an emulated machine runs in seconds per row.
inline constexpr int kStrideLog2 = 8;
inline constexpr std::uint32_t kStride = std::uint32_t{1} << kStrideLog2;

// True for the patterns that the strided sweep takes.
constexpr bool InStride(std::uint32_t bits) { return bits % kStride == 0; }

// SplitMix64's finaliser: a bijection of 64-bit words in which every input
// bit moves about half the output bits.
constexpr std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

// A running hash of a sequence of 64-bit words: h <- (h + Mix(word)) * P,
// with P odd. Mix is a bijection and multiplying by an odd number is one too,
// so changing any single word always changes the hash; two changes cancel
// with a chance of about 2^-64. Only one multiply and one add depend on the
// hash so far: the mixing of the next words overlaps it.
class WordHash {
 public:
  void Add(std::uint64_t word) { hash_ = (hash_ + Mix(word)) * kMultiplier; }
  std::uint64_t Value() const { return Mix(hash_); }

 private:
  static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  std::uint64_t hash_ = 0x243F6A8885A308D3;
};

// Adds one result, every NaN alike.
inline void AddResult(WordHash& hash, double result) {
  hash.Add(elementary::ResultBits(result));
}

// One row's digest: the hash of each block's results is kept in the block's
// own place, so the threads' order plays no part, and Value hashes them in
// block order.
class BlockDigests {
 public:
  BlockDigests() : blocks_(kBlocks) {}
  void Set(std::uint64_t block, const WordHash& hash) {
    blocks_[block] = hash.Value();
  }
  std::uint64_t Value() const {
    WordHash whole;
    for (const std::uint64_t block : blocks_) whole.Add(block);
    return whole.Value();
  }

 private:
  std::vector<std::uint64_t> blocks_;
};

}  // namespace exhaustive

#endif  // TAVIMOR_TESTS_EXHAUSTIVE_ROW_DIGEST_H_
