// SPDX-License-Identifier: MIT
#include "tests/support/result_digest.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <thread>
#include <vector>

#include "operations/degrees.h"

namespace elementary {
namespace {

// The seed, the chunk size and the order of the parts all enter the final digest, so changing any
// of them calls for a new kCorrectlyRoundedDigest even when no function has changed.
constexpr std::uint64_t kSampleSeed = 0xD16E57;
constexpr std::uint32_t kChunkSize = std::uint32_t{1} << 14;
// The division drops a remainder: kDigestPatterns has to be a multiple of kChunkSize, or the last
// patterns would be drawn but never hashed.
constexpr std::uint32_t kChunkCount = kDigestPatterns / kChunkSize;
constexpr unsigned kMaxThreads = 8;
constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325;
constexpr std::uint64_t kFnvPrime = 0x100000001B3;

// FNV-1a over the eight bytes of `word`, least significant first, so the
// digest does not depend on the machine's byte order.
std::uint64_t HashWord(std::uint64_t hash, std::uint64_t word) {
  for (int byte = 0; byte < 8; ++byte) {
    // For the word 0x0102 this takes in 0x02, then 0x01, then six zero bytes, each still followed
    // by a multiplication, which wraps modulo 2^64.
    hash ^= (word >> (8 * byte)) & 0xFF;
    hash *= kFnvPrime;
  }
  return hash;
}

// One function over one kind of argument, with its digest.
struct Part {
  // Points into the array given to CheckDigest, which must outlive the parts.
  const NamedFunction* row;
  bool degrees;
  std::uint64_t digest;
};

// Plain arguments for every row come first, then degrees for the rows that take angles;
// CheckDigest prints and folds the digests in this order.
std::vector<Part> PartsOf(
    const std::array<NamedFunction, kFunctionCount>& functions) {
  std::vector<Part> parts;
  parts.reserve(2 * functions.size());
  for (const NamedFunction& row : functions) parts.push_back({&row, false, 0});
  for (const NamedFunction& row : functions) {
    if (row.takes_angles) parts.push_back({&row, true, 0});
  }
  return parts;
}

std::vector<std::uint32_t> SamplePatterns() {
  SplitMix64 generator(kSampleSeed);
  std::vector<std::uint32_t> patterns(kDigestPatterns);
  for (std::uint32_t& bits : patterns) {
    bits = static_cast<std::uint32_t>(generator.Next() >> 32);
  }
  return patterns;
}

// Starts from a fresh hash, so the result depends on the part and the chunk alone and any thread
// can compute it.
std::uint64_t ChunkDigest(const Part& part,
                          const std::vector<std::uint32_t>& patterns,
                          std::uint32_t chunk) {
  std::uint64_t hash = kFnvOffset;
  for (std::uint32_t i = chunk * kChunkSize; i < (chunk + 1) * kChunkSize;
       ++i) {
    const float value = exact::FloatFromBits(patterns[i]);
    const double x =
        part.degrees ? operations::DegreesToRadians(value) : double{value};
    hash = HashWord(hash, ResultBits(part.row->function(x)));
  }
  return hash;
}

// Fills in each part's digest: the hash of its chunks' digests in order.
// Every chunk's digest has its own place, so the threads' order plays no part.
void DigestParts(std::vector<Part>& parts, void (*thread_done)()) {
  const std::vector<std::uint32_t> patterns = SamplePatterns();
  // Laid out part by part: task kChunkCount + 3 is chunk 3 of part 1, which the division and
  // remainder below recover.
  std::vector<std::uint64_t> chunk_digests(parts.size() * kChunkCount);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t task = next.fetch_add(1); task < chunk_digests.size();
         task = next.fetch_add(1)) {
      chunk_digests[task] =
          ChunkDigest(parts[task / kChunkCount], patterns,
                      static_cast<std::uint32_t>(task % kChunkCount));
    }
    // Runs on each worker itself after its last task, so it can free what that thread holds;
    // several workers may call it at once.
    if (thread_done != nullptr) thread_done();
  };
  const unsigned thread_count =
      std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < thread_count; ++i) threads.emplace_back(work);
  // The workers use this function's locals by reference, and the folding below needs every chunk
  // digest in place.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t p = 0; p < parts.size(); ++p) {
    parts[p].digest = kFnvOffset;
    for (std::uint32_t c = 0; c < kChunkCount; ++c) {
      parts[p].digest =
          HashWord(parts[p].digest, chunk_digests[p * kChunkCount + c]);
    }
  }
}

}  // namespace

int CheckDigest(std::string_view source,
                const std::array<NamedFunction, kFunctionCount>& functions,
                void (*thread_done)()) {
  std::vector<Part> parts = PartsOf(functions);
  DigestParts(parts, thread_done);
  std::uint64_t digest = kFnvOffset;
  for (const Part& part : parts) {
    std::printf("%.*s%s: 0x%016" PRIx64 "\n",
                static_cast<int>(part.row->name.size()), part.row->name.data(),
                part.degrees ? " of degrees" : "", part.digest);
    digest = HashWord(digest, part.digest);
  }
  std::printf("%.*s: digest 0x%016" PRIx64 " of %" PRIu32
              " float patterns; correctly rounded: 0x%016" PRIx64 "\n",
              static_cast<int>(source.size()), source.data(), digest,
              kDigestPatterns, kCorrectlyRoundedDigest);
  // The verdict rests on the combined digest alone; the lines printed per part help to find which
  // function changed.
  return digest == kCorrectlyRoundedDigest ? 0 : 1;
}

}  // namespace elementary
