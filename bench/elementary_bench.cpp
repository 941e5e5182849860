// SPDX-License-Identifier: MIT
// Time per call of our elementary functions and of the C library's, on
// random float arguments of ordinary size (the size a user types): angles
// within a few turns, exponents that neither overflow nor underflow,
// logarithms and cube roots of positive numbers over many decades.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "elementary/elementary.h"
#include "tests/support/tested_functions.h"

namespace {

constexpr std::size_t kArguments = 4096;

// Arguments spread uniformly over [low, high], from a fixed sequence.
std::vector<double> Uniform(double low, double high) {
  elementary::SplitMix64 generator(0xBE7C4);
  std::vector<double> arguments(kArguments);
  for (double& x : arguments) {
    const double unit = static_cast<double>(generator.Next() >> 11) * 0x1p-53;
    x = static_cast<float>(low + (high - low) * unit);
  }
  return arguments;
}

// Positive arguments spread uniformly over the decades 10^low to 10^high.
std::vector<double> Decades(double low, double high) {
  std::vector<double> arguments = Uniform(low, high);
  for (double& x : arguments) x = static_cast<float>(std::pow(10.0, x));
  return arguments;
}

void Run(benchmark::State& state, double (*function)(double),
         const std::vector<double>& arguments) {
  for (auto _ : state) {
    for (const double x : arguments) benchmark::DoNotOptimize(function(x));
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(arguments.size()));
}

double CSin(double x) { return std::sin(x); }
double CCos(double x) { return std::cos(x); }
double CTan(double x) { return std::tan(x); }
double CExp(double x) { return std::exp(x); }
double CLog(double x) { return std::log(x); }
double CLog10(double x) { return std::log10(x); }
double CCbrt(double x) { return std::cbrt(x); }

enum class Arguments { kAngles, kExponents, kPositives, kReals };

struct Row {
  const char* name;
  double (*ours)(double);
  double (*c_library)(double);
  Arguments arguments;
};

constexpr Row kRows[] = {
    {"sin", elementary::Sin, CSin, Arguments::kAngles},
    {"cos", elementary::Cos, CCos, Arguments::kAngles},
    {"tan", elementary::Tan, CTan, Arguments::kAngles},
    {"exp", elementary::Exp, CExp, Arguments::kExponents},
    {"log", elementary::Log, CLog, Arguments::kPositives},
    {"log10", elementary::Log10, CLog10, Arguments::kPositives},
    {"cbrt", elementary::Cbrt, CCbrt, Arguments::kReals},
};

std::vector<double> Make(Arguments kind) {
  switch (kind) {
    case Arguments::kAngles:
      return Uniform(-10, 10);
    case Arguments::kExponents:
      return Uniform(-100, 100);
    case Arguments::kPositives:
      return Decades(-30, 30);
    case Arguments::kReals:
      break;
  }
  return Uniform(-1e6, 1e6);
}

}  // namespace

// Two rows for each function: "NAME/ours" and "NAME/c_library".
int main(int argc, char** argv) {
  for (const Row& row : kRows) {
    const std::vector<double> arguments = Make(row.arguments);
    benchmark::RegisterBenchmark((std::string(row.name) + "/ours").c_str(), Run,
                                 row.ours, arguments);
    benchmark::RegisterBenchmark((std::string(row.name) + "/c_library").c_str(),
                                 Run, row.c_library, arguments);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
