// SPDX-License-Identifier: MIT
// Time per call of our elementary functions beside the C library's, on two
// sets of random float arguments for each function: a small range, and the
// ordinary sizes a user types (angles within a few turns, exponents that
// neither overflow nor underflow, logarithms and cube roots over many
// decades).
//
// Ours and the C library's are timed in the same repetitions, one after the
// other on the same arguments, taking turns at going first. So a change of
// the machine's load lands on both sides of the ratio instead of one; the
// ratio is the figure to read, the times beside it say how fast the machine
// was. Each benchmark is "NAME/SET" and reports ours_ns and c_ns per call and
// ratio = ours / C library. The row "degrees" is the conversion of angles in
// degrees to radians that the degree operations make, beside the x87
// long double recipe it reproduces, where the machine has that format.
//
//     elementary_bench [Google Benchmark flags]
//     elementary_bench --calls NAME/SET/SIDE ROUNDS
//
// The second form only calls one side (ours or c_library) on the set's
// arguments ROUNDS times, with no timing: bench/elementary_instructions.py
// runs it under callgrind to count the instructions of one call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "elementary/elementary.h"
#include "operations/degrees.h"
#include "tests/support/degrees_x87.h"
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

double CSin(double x) { return std::sin(x); }
double CCos(double x) { return std::cos(x); }
double CTan(double x) { return std::tan(x); }
double CExp(double x) { return std::exp(x); }
double CLog(double x) { return std::log(x); }
double CLog10(double x) { return std::log10(x); }
double CCbrt(double x) { return std::cbrt(x); }

// The arguments are floats held in doubles, as the degree operations read them.
double OurDegrees(double x) {
  return operations::DegreesToRadians(static_cast<float>(x));
}
#if TAVIMOR_HAVE_X87_LONG_DOUBLE
double X87Degrees(double x) {
  return X87DegreesToRadians(static_cast<float>(x));
}
#endif

enum class Arguments { kAngles, kExponents, kPositives, kReals, kDegrees };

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
#if TAVIMOR_HAVE_X87_LONG_DOUBLE
    {"degrees", OurDegrees, X87Degrees, Arguments::kDegrees},
#endif
};

// The two argument sets of each kind: "small", a range where no argument
// needs a rare path (one turn of angles, exponents near zero, two decades
// about 1, one turn each way in degrees), and "wide", the sizes a user types.
enum class Set { kSmall, kWide };
constexpr const char* kSetNames[] = {"small", "wide"};

std::vector<double> Make(Arguments kind, Set set) {
  const bool small = set == Set::kSmall;
  switch (kind) {
    case Arguments::kAngles:
      return small ? Uniform(-3.14159, 3.14159) : Uniform(-10, 10);
    case Arguments::kExponents:
      return small ? Uniform(-10, 10) : Uniform(-100, 100);
    case Arguments::kPositives:
      return small ? Decades(-1, 1) : Decades(-30, 30);
    case Arguments::kDegrees:
      return small ? Uniform(-360, 360) : Uniform(-1e6, 1e6);
    case Arguments::kReals:
      break;
  }
  return small ? Uniform(-1000, 1000) : Uniform(-1e6, 1e6);
}

// Calls `function` on every argument and returns the nanoseconds it took.
double TimeCalls(double (*function)(double),
                 const std::vector<double>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  for (const double x : arguments) benchmark::DoNotOptimize(function(x));
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count();
}

void Run(benchmark::State& state, const Row& row,
         const std::vector<double>& arguments) {
  double ours = 0;
  double c_library = 0;
  bool ours_first = true;
  for (auto _ : state) {
    if (ours_first) {
      ours += TimeCalls(row.ours, arguments);
      c_library += TimeCalls(row.c_library, arguments);
    } else {
      c_library += TimeCalls(row.c_library, arguments);
      ours += TimeCalls(row.ours, arguments);
    }
    ours_first = !ours_first;
  }
  const double calls =
      static_cast<double>(state.iterations()) * static_cast<double>(kArguments);
  state.counters["ours_ns"] = ours / calls;
  state.counters["c_ns"] = c_library / calls;
  state.counters["ratio"] = ours / c_library;
}

// The counting mode: "NAME/SET/SIDE" and a number of rounds. Returns the
// exit status, 2 for a bad command line.
int CallOnly(std::string_view what, const char* rounds_text) {
  char* rounds_end = nullptr;
  const long rounds = std::strtol(rounds_text, &rounds_end, 10);
  if (*rounds_end != '\0' || rounds < 0) {
    std::fprintf(stderr, "elementary_bench: bad round count %s\n", rounds_text);
    return 2;
  }
  for (const Row& row : kRows) {
    for (const Set set : {Set::kSmall, Set::kWide}) {
      const std::string name =
          std::string(row.name) + "/" + kSetNames[static_cast<int>(set)] + "/";
      for (const bool ours : {true, false}) {
        if (what != name + (ours ? "ours" : "c_library")) continue;
        const std::vector<double> arguments = Make(row.arguments, set);
        for (long round = 0; round < rounds; ++round) {
          for (const double x : arguments) {
            benchmark::DoNotOptimize((ours ? row.ours : row.c_library)(x));
          }
        }
        return 0;
      }
    }
  }
  std::fprintf(stderr, "elementary_bench: no benchmark %.*s\n",
               static_cast<int>(what.size()), what.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--calls") {
    if (argc != 4) {
      std::fprintf(stderr, "usage: elementary_bench --calls NAME/SET/SIDE N\n");
      return 2;
    }
    return CallOnly(argv[2], argv[3]);
  }
  for (const Row& row : kRows) {
    for (const Set set : {Set::kSmall, Set::kWide}) {
      benchmark::RegisterBenchmark(
          (std::string(row.name) + "/" + kSetNames[static_cast<int>(set)])
              .c_str(),
          Run, row, Make(row.arguments, set));
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
