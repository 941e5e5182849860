// SPDX-License-Identifier: MIT
// Micro-benchmarks of the dialogue's hot paths: the readers over an input
// held in memory, the renderer of fixed-point numbers and the filling of a
// result text into the output buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "dialogue/dialogue.h"

namespace {

// An input stream that hands out `text` over and over, and an output stream
// that drops everything.
dialogue::Dialogue Endless(const std::string& text) {
  return dialogue::Dialogue{
      {[&text, position = std::size_t{0}](char* buffer,
                                          std::size_t size) mutable {
         const std::size_t count = std::min(size, text.size() - position);
         std::copy_n(text.data() + position, count, buffer);
         position = (position + count) % text.size();
         return static_cast<std::ptrdiff_t>(count);
       },
       [](std::string_view) { return true; }}};
}

void BM_ReadReal(benchmark::State& state) {
  const std::string text = "3.25 -0.5 12345.678 1e-3 0.1 -27 2.5e10 360\n";
  dialogue::Dialogue dialogue = Endless(text);
  for (auto _ : state) benchmark::DoNotOptimize(ReadReal(dialogue));
}
BENCHMARK(BM_ReadReal);

void BM_ReadWhole(benchmark::State& state) {
  const std::string text = "12 0x1F -7 010 123456 9 8\n";
  dialogue::Dialogue dialogue = Endless(text);
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(dialogue));
}
BENCHMARK(BM_ReadWhole);

// Typical results: small values with 1, 2, 4 and 6 digits.
constexpr double kValues[] = {
    2.5,     -0.8660254037844386, 12345.678, 0.001, 3.0, -27.25,
    1.41421, 22026.465794806718};

void BM_RenderFixed(benchmark::State& state) {
  const int digits = static_cast<int>(state.range(0));
  char buffer[dialogue::kMaxRenderedLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        dialogue::RenderFixed(buffer, kValues[i++ % 8], digits));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFixed)->Arg(1)->Arg(2)->Arg(4)->Arg(6);

// A value beyond the exact fast path: every integer digit of 1e30.
void BM_RenderFixedLarge(benchmark::State& state) {
  char buffer[dialogue::kMaxRenderedLength];
  for (auto _ : state) {
    benchmark::DoNotOptimize(dialogue::RenderFixed(buffer, 1e30, 1));
    benchmark::ClobberMemory();
  }
}

// The general path on the same values as BM_RenderFixed, for comparison.
void BM_RenderFixedByBigIntegers(benchmark::State& state) {
  const int digits = static_cast<int>(state.range(0));
  char buffer[dialogue::kMaxRenderedLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        dialogue::RenderFixedByBigIntegers(buffer, kValues[i++ % 8], digits));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFixedByBigIntegers)->Arg(1)->Arg(6);
BENCHMARK(BM_RenderFixedLarge);

constexpr dialogue::ResultText kAddition =
    "The Addition of %0.1f to %0.1f is %0.1f";

void BM_PrintResult(benchmark::State& state) {
  dialogue::Dialogue dialogue = Endless(" ");
  std::size_t i = 0;
  for (auto _ : state) {
    dialogue::PrintResult<kAddition>(dialogue, dialogue::Real(kValues[i % 8]),
                                     dialogue::Real(kValues[(i + 1) % 8]),
                                     dialogue::Real(kValues[(i + 2) % 8]));
    ++i;
  }
}
BENCHMARK(BM_PrintResult);

void BM_Print(benchmark::State& state) {
  dialogue::Dialogue dialogue = Endless(" ");
  for (auto _ : state) {
    Print(dialogue, "\n\nReturn = 9\nOR\nexit = 8: ");
  }
}
BENCHMARK(BM_Print);

}  // namespace
