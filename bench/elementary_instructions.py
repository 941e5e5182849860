#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts the instructions one call of each elementary function costs, and
one degree conversion.

    python3 bench/elementary_instructions.py [NAME ...]

Builds the bench preset (Release) and runs elementary_bench's counting mode
under callgrind: ours and the C library's, on each argument set, for 1 and
for 11 rounds over the set's 4,096 arguments; prints (Ir(11) - Ir(1)) /
(10 * 4,096), the instructions per call with start-up and the making of the
arguments taken out, and the ratio ours / C library. For the seven
functions and "degrees" (the conversion beside the x87 long double recipe)
unless some are named. The counts do not depend on the machine's
load.
"""
import argparse
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  the build

FUNCTIONS = ["sin", "cos", "tan", "exp", "log", "log10", "cbrt", "degrees"]
SETS = ["small", "wide"]
SIDES = ["ours", "c_library"]
ARGUMENTS = 4096
ROUNDS = 11


def Count(program, what, rounds):
    """The instructions of `program --calls what rounds`, from callgrind."""
    return run.Instructions([program, "--calls", what, str(rounds)],
                            os.devnull)


def PerCall(program, what):
    return ((Count(program, what, ROUNDS) - Count(program, what, 1)) /
            ((ROUNDS - 1) * ARGUMENTS))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", metavar="NAME")
    args = parser.parse_args()
    unknown = set(args.names) - set(FUNCTIONS)
    if unknown:
        parser.error("no function %s" % ", ".join(sorted(unknown)))
    run.Build()
    program = os.path.join(run.BUILD, "bench", "elementary_bench")
    names = args.names or FUNCTIONS
    work = ["%s/%s/%s" % (name, s, side)
            for name in names for s in SETS for side in SIDES]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        counts = dict(zip(work, pool.map(
            lambda what: PerCall(program, what), work)))
    print("function  set    ours  C library  ratio  (instructions per call)")
    for name in names:
        for s in SETS:
            ours = counts["%s/%s/ours" % (name, s)]
            c_library = counts["%s/%s/c_library" % (name, s)]
            print("%-8s  %-5s %6.1f  %9.1f  %5.2f" %
                  (name, s, ours, c_library, ours / c_library))


if __name__ == "__main__":
    main()
