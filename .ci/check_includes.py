#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every include of the project's own headers points down.

The layers, from the bottom, one library each: exact (exact arithmetic),
then elementary (the functions, on exact) and console (the platform), then
what the operations read and print through (dialogue/ but for the files
below, tavimor_dialogue_io), then operations, then the menu, the options and
the entry point (those files of dialogue/, tavimor_dialogue). A source may
include its own layer and the layers below it. No product source includes
anything under tests/; the unit tests beside the code (*_test.cpp) follow
the same rule, in the layer of their folder's test program (for dialogue/,
the top one), and may also include tests/support/. Prints each include that
breaks the rule and exits 1 when there is one.
"""
import pathlib
import re
import sys

FOLDERS = ("exact", "elementary", "console", "operations", "dialogue")
RANK = {"exact": 0, "elementary": 1, "console": 1, "dialogue_io": 2,
        "operations": 3, "dialogue": 4}
# The files of dialogue/ above the operations; the rest are below them.
MENU_FILES = {"dialogue/main.cpp", "dialogue/menu.cpp", "dialogue/menu.h",
              "dialogue/options.cpp", "dialogue/options.h",
              "dialogue/version.h", "dialogue/version.h.in"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def Layer(path, is_test=False):
    """The layer of a file of ours, named by its path from the top."""
    folder = path.split("/")[0]
    if folder != "dialogue" or is_test or path in MENU_FILES:
        return folder
    return "dialogue_io"


def Allowed(path, included, is_test):
    target = included.split("/")[0]
    if target == "tests":
        return is_test and included.startswith("tests/support/")
    if target not in FOLDERS:
        return True  # a third-party header
    below, layer = Layer(included), Layer(path, is_test)
    return below == layer or RANK[below] < RANK[layer]


def main():
    top = pathlib.Path(__file__).resolve().parent.parent
    faults = 0
    for folder in FOLDERS:
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".in"):
                continue
            name = path.relative_to(top).as_posix()
            is_test = path.name.endswith("_test.cpp")
            for number, line in enumerate(path.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if match and not Allowed(name, match.group(1), is_test):
                    print("%s:%d: includes %s" % (name, number, match.group(1)))
                    faults += 1
    if faults:
        print("%d include(s) point up or into tests/" % faults)
        return 1
    print("every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
