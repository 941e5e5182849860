#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts the user-space instructions one menu pass costs, with callgrind.

    python3 bench/instructions.py [--passes N] [--top K] [--program PATH]

Builds the bench preset (Release), runs the program under callgrind on the
1-pass session and on the N-pass one (20,000 unless told), and prints
(Ir(N) - Ir(1)) / (N - 1): the instructions per pass with start-up and exit
taken out. Then the K functions (10 unless told) that cost the most per
pass, each by its own instructions (not those of what it calls), by the same
difference. The count does not depend on the machine's load.
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  the build and the session files

LINE = re.compile(r"^\s*([\d,]+)\s+(?:\([^)]*\)\s+)?(.*)$")


def ShortName(function):
    """The function's name without its parameters, and the object it is in
    when callgrind only knows its address."""
    name, _, where = function.partition(" [")
    if name.startswith("0x"):
        return "%s in %s" % (name, os.path.basename(where.rstrip("]")))
    depth, cut = 0, len(name)
    for i, c in enumerate(name):  # the last top-level parenthesis opens them
        if c in "(<":
            if depth == 0 and c == "(" and i > 0:
                cut = i
            depth += 1
        elif c in ")>":
            depth -= 1
    return name[:cut]


def Profile(program, session, directory):
    """Runs `program` under callgrind; returns (total Ir, Ir per function)."""
    out = os.path.join(directory, "callgrind.%d" % os.path.getsize(session))
    with open(session, "rb") as stdin:
        subprocess.run(["valgrind", "--tool=callgrind", "--quiet",
                        "--callgrind-out-file=" + out, program],
                       stdin=stdin, stdout=subprocess.DEVNULL, check=True,
                       start_new_session=True)
    annotated = subprocess.run(
        ["callgrind_annotate", "--inclusive=no", "--threshold=100", out],
        check=True, stdout=subprocess.PIPE, text=True).stdout
    total = None
    functions = collections.Counter()
    for line in annotated.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        count = int(match.group(1).replace(",", ""))
        name = match.group(2)
        if "PROGRAM TOTALS" in name:
            total = count
        elif ":" in name:
            functions[ShortName(name.split(":", 1)[1])] += count
    if total is None:
        sys.exit("no total in the callgrind profile of " + session)
    return total, functions


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--passes", type=int, default=20000)
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--program", help="count this binary instead of "
                        "building the bench preset")
    args = parser.parse_args()

    program, _ = run.Build()
    if args.program:
        program = os.path.abspath(args.program)
    with tempfile.TemporaryDirectory() as directory:
        one_total, one = Profile(program, run.Session(1), directory)
        many_total, many = Profile(program, run.Session(args.passes),
                                   directory)
    passes = args.passes - 1
    print("instructions: %d for 1 pass, %d for %d passes" %
          (one_total, many_total, args.passes))
    print("instructions per pass: %.1f" % ((many_total - one_total) / passes))
    print()
    print("per pass  share  function (own instructions)")
    per_pass = {name: (many[name] - one.get(name, 0)) / passes
                for name in many}
    whole = (many_total - one_total) / passes
    for name, count in sorted(per_pass.items(), key=lambda item: -item[1])[
            :args.top]:
        print("%8.1f  %4.1f%%  %s" % (count, 100 * count / whole, name[:100]))


if __name__ == "__main__":
    main()
