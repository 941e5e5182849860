#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the input bytes of every end-to-end case into a directory, one
file a case, as the fuzzer's seed corpus.

Usage: make_corpus.py DIRECTORY
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, '..', 'e2e')
sys.path.insert(0, E2E)

import run_cases  # noqa: E402  (found through the path above)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    directory = sys.argv[1]
    os.makedirs(directory, exist_ok=True)
    count = 0
    for name in sorted(os.listdir(E2E)):
        if not name.endswith('.cases'):
            continue
        for number, case in enumerate(
                run_cases.read_cases(os.path.join(E2E, name), {}), 1):
            seed = os.path.join(directory, f'{name[:-6]}-{number:03}')
            with open(seed, 'wb') as out:
                out.write(case['in'].encode('latin-1'))
            count += 1
    if count == 0:
        sys.exit(f'no cases found in {E2E}')
    print(f'{count} seeds written to {directory}')


if __name__ == '__main__':
    main()
