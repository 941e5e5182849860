#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the sha256 of the program's output on fixed sessions.

    python3 bench/output_digests.py [--program PATH]

The bench session of 200,000 passes and three more of 30,000 passes from
the seeds 1, 2 and 3 (bench/make_session.py), each fed on standard input
with no terminal. A change that should leave every output byte as it was
leaves these four lines as they were.
"""
import argparse
import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  the build and the bench session

SEEDS = [1, 2, 3]
SEEDED_PASSES = 30000


def SeededSession(seed):
    path = os.path.join(run.BUILD, "sessions",
                        "%d-seed%d.txt" % (SEEDED_PASSES, seed))
    if not os.path.exists(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "wb") as out:
            subprocess.run([sys.executable,
                            os.path.join(run.ROOT, "bench", "make_session.py"),
                            str(SEEDED_PASSES), str(seed)], stdout=out,
                           check=True)
        os.replace(path + ".tmp", path)
    return path


def Digest(program, session):
    with open(session, "rb") as stdin:
        output = subprocess.run([program], stdin=stdin, stdout=subprocess.PIPE,
                                check=True, start_new_session=True).stdout
    return hashlib.sha256(output).hexdigest(), len(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", help="run this binary instead of "
                        "building the bench preset")
    args = parser.parse_args()
    program, _ = run.Build()
    if args.program:
        program = os.path.abspath(args.program)
    sessions = [("200000 passes", run.Session(200000))]
    sessions += [("%d passes, seed %d" % (SEEDED_PASSES, seed),
                  SeededSession(seed)) for seed in SEEDS]
    for name, session in sessions:
        digest, size = Digest(program, session)
        print("%s  %10d bytes  %s" % (digest, size, name))


if __name__ == "__main__":
    main()
