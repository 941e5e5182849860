#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every include of the project's own headers points down.

The folders, from the bottom: exact (exact arithmetic), then elementary (the
functions, on exact) and console (the platform), then operations, then
dialogue (the session and the program). A source may include its own folder
and the folders below it; the operations may also include dialogue/dialogue.h,
the one header the dialogue gives them. No product source includes anything
under tests/; the unit tests beside the code (*_test.cpp) follow the same rule
and may also include tests/support/. Prints each include that breaks the rule
and exits 1 when there is one.
"""
import pathlib
import re
import sys

RANK = {"exact": 0, "elementary": 1, "console": 1, "operations": 2,
        "dialogue": 3}
ALLOWED_UPWARD = {("operations", "dialogue/dialogue.h")}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def Allowed(folder, included, is_test):
    target = included.split("/")[0]
    if target == folder:
        return True
    if target == "tests":
        return is_test and included.startswith("tests/support/")
    if target in RANK:
        return (RANK[target] < RANK[folder] or
                (folder, included) in ALLOWED_UPWARD)
    return True  # a generated header or a third-party one


def main():
    top = pathlib.Path(__file__).resolve().parent.parent
    faults = 0
    for folder in RANK:
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".in"):
                continue
            is_test = path.name.endswith("_test.cpp")
            for number, line in enumerate(path.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if match and not Allowed(folder, match.group(1), is_test):
                    print("%s:%d: includes %s" %
                          (path.relative_to(top), number, match.group(1)))
                    faults += 1
    if faults:
        print("%d include(s) point up or into tests/" % faults)
        return 1
    print("every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
