#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the Release program and measures it beside the I/O floor.

    python3 bench/run.py [--runs K] [--passes N ...] [--program PATH]

For each session size (1 and 200,000 passes unless told) it runs, in the
same run of this script:
  - tavimor, with standard input from the session file and standard output
    to /dev/null;
  - the I/O floor: cat reading the same input and writing the same output
    (the session file followed by the program's output, to /dev/null);
  - for the 1-pass session, a C program that prints one line.
Each is started K times with no controlling terminal; the table shows the
median wall time and CPU time (user plus system; less disturbed by other
load), passes per second, bytes written, write and read system calls
(counted once under strace), peak RSS (from wait4) and the user-space
instructions of one run (callgrind), which the machine's load does not
change. Below the table, the instructions per pass with start-up taken out,
(Ir(N) - Ir(1)) / (N - 1), for each larger N. Nothing here is a test: it
measures and prints.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")
MEASURE = os.path.join(BUILD, "measure")


def Build():
    """Configures and builds the bench preset (Release); returns the program."""
    subprocess.run(["cmake", "--preset", "bench"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    # Eight jobs unless CMAKE_BUILD_PARALLEL_LEVEL says how many.
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or "8"
    subprocess.run(["cmake", "--build", "--preset", "bench", "--parallel",
                    jobs], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    hello = os.path.join(BUILD, "one_line")
    subprocess.run(["cc", "-O2", "-I", os.path.join(BUILD, "generated"),
                    "-o", hello, os.path.join(ROOT, "bench", "one_line.c")],
                   check=True)
    subprocess.run(["cc", "-O2", "-static", "-o", MEASURE,
                    os.path.join(ROOT, "bench", "measure.c")], check=True)
    return os.path.join(BUILD, "tavimor"), hello


def Session(passes):
    """The session file of `passes` passes, generated once per size."""
    path = os.path.join(BUILD, "sessions", "%d.txt" % passes)
    if not os.path.exists(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "wb") as out:
            subprocess.run([sys.executable,
                            os.path.join(ROOT, "bench", "make_session.py"),
                            str(passes)], stdout=out, check=True)
        os.replace(path + ".tmp", path)
    return path


def RunOnce(argv, stdin_path):
    """Runs `argv` once through the launcher; returns (wall s, peak RSS KiB,
    CPU s)."""
    result = subprocess.run([MEASURE, stdin_path] + argv, check=True,
                            stdout=subprocess.PIPE, text=True)
    wall, rss, cpu = result.stdout.split()
    return int(wall) / 1e9, int(rss), int(cpu) / 1e9


def SaveOutput(argv, stdin_path, output_path):
    """Runs `argv` once with no terminal and keeps what it writes."""
    with open(stdin_path, "rb") as stdin, open(output_path, "wb") as stdout:
        subprocess.run(argv, stdin=stdin, stdout=stdout, check=True,
                       start_new_session=True)


def SystemCalls(argv, stdin_path):
    """Counts write calls to standard output and read calls from standard
    input, and the bytes written, in one run under strace."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as trace:
        RunOnce(["/usr/bin/strace", "-qq", "-e", "trace=read,write",
                 "-e", "abbrev=all", "-e", "verbose=none", "-s", "0",
                 "-o", trace.name] + argv, stdin_path)
        writes = reads = written = 0
        for line in trace:
            if line.startswith("write(1,"):
                writes += 1
                written += int(line.rsplit("=", 1)[1])
            elif line.startswith("read(0,"):
                reads += 1
        return writes, reads, written


def Instructions(argv, stdin_path):
    """The user-space instructions of one run of `argv`, from callgrind."""
    with tempfile.NamedTemporaryFile("r", suffix=".callgrind") as profile:
        with open(stdin_path, "rb") as stdin:
            subprocess.run(["valgrind", "--tool=callgrind", "--quiet",
                            "--callgrind-out-file=" + profile.name] + argv,
                           stdin=stdin, stdout=subprocess.DEVNULL, check=True,
                           start_new_session=True)
        for line in profile:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    sys.exit("no total in the callgrind profile of " + " ".join(argv))


def Measure(programs, stdin_path, runs):
    """Times each of `programs` (name -> argv) `runs` times, one run of each
    in turn so that a change of the machine's load hits them alike."""
    times = {name: [] for name in programs}
    cpus = {name: [] for name in programs}
    rss = {name: 0 for name in programs}
    for _ in range(runs):
        for name, argv in programs.items():
            wall, peak, cpu = RunOnce(argv, stdin_path)
            times[name].append(wall)
            cpus[name].append(cpu)
            rss[name] = max(rss[name], peak)
    results = {}
    for name, argv in programs.items():
        writes, reads, written = SystemCalls(argv, stdin_path)
        results[name] = {"time": statistics.median(times[name]),
                         "cpu": statistics.median(cpus[name]),
                         "rss": rss[name], "writes": writes, "reads": reads,
                         "bytes": written,
                         "instructions": Instructions(argv, stdin_path)}
    return results


def Row(name, passes, result, floor=None, base=None):
    """One line of the table; the ratios are of wall time (CPU time)."""
    seconds, cpu = result["time"], result["cpu"]
    rate = "%.0f" % (passes / seconds) if passes else ""

    def Ratio(other):
        if not other:
            return ""
        return "%.2f (%.2f)" % (seconds / other["time"],
                                cpu / other["cpu"] if other["cpu"] else 0)

    return ("| %-10s | %7s | %9.3f | %8.3f | %11s | %11d | %6d | %5d | %7d "
            "| %13d | %12s | %12s |" % (
                name, passes or "", seconds * 1000, cpu * 1000, rate,
                result["bytes"], result["writes"], result["reads"],
                result["rss"], result["instructions"], Ratio(floor),
                Ratio(base)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=9,
                        help="timed runs per program and size (the 1-pass "
                             "session gets twenty times as many)")
    parser.add_argument("--passes", type=int, nargs="+", default=[1, 200000])
    parser.add_argument("--program", help="measure this binary instead of "
                        "building the bench preset")
    args = parser.parse_args()

    program, hello = Build()
    if args.program:
        program = os.path.abspath(args.program)
    print("| program    |  passes |   wall ms |   CPU ms |    passes/s "
          "|   bytes out | writes | reads | RSS KiB |  instructions "
          "| x floor      | x 1-line     |")
    print("|------------|---------|-----------|----------|-------------"
          "|-------------|--------|-------|---------|---------------"
          "|--------------|--------------|")
    instructions = {}
    for passes in args.passes:
        session = Session(passes)
        runs = args.runs * 20 if passes == 1 else args.runs
        output = os.path.join(BUILD, "sessions", "%d.out" % passes)
        SaveOutput([program], session, output)
        programs = {"tavimor": [program],
                    "I/O floor": ["/bin/cat", session, output]}
        if passes == 1:
            programs["1-line C"] = [hello]
        results = Measure(programs, session, runs)
        instructions[passes] = results["tavimor"]["instructions"]
        floor = results["I/O floor"]
        print(Row("tavimor", passes, results["tavimor"], floor,
                  results.get("1-line C")))
        print(Row("I/O floor", passes, floor))
        if "1-line C" in results:
            print(Row("1-line C", 0, results["1-line C"]))
    if 1 in instructions:
        for passes in sorted(instructions):
            if passes > 1:
                print("instructions per pass at %d passes: %.1f" % (
                    passes, (instructions[passes] - instructions[1]) /
                    (passes - 1)))


if __name__ == "__main__":
    main()
