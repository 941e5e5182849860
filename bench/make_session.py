#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a scripted session of N menu passes to standard output.

    python3 bench/make_session.py N [SEED]

Each pass picks one of the nineteen operations, answers its prompts with
plausible operands and the continue prompt with 9; the last pass answers 8.
About one pass in forty carries a typing mistake (a word where a number is
wanted, a number too wide for its type, a menu number outside the menu).
The same N and SEED always give the same bytes: the generator seeds its own
pseudo-random sequence and uses nothing else. Without a SEED it is the bench
session's.
"""
import sys

# Menu number -> how many operands and of which kind.
REAL, WHOLE, LONG = "real", "whole", "long"
OPERANDS = {
    1: (REAL, REAL), 2: (REAL, REAL), 3: (REAL, REAL), 4: (REAL, REAL),
    5: (WHOLE,), 6: (WHOLE, WHOLE), 7: (LONG, LONG), 8: (REAL,),
    9: (REAL,), 10: (REAL,), 11: (REAL,), 12: (REAL,), 13: (REAL,),
    14: (REAL,), 15: (REAL,), 16: (REAL,), 17: (REAL,), 18: (REAL,),
    19: (REAL,),
}
# Each mistake is no number at all, or (for whole numbers) one too wide, and
# ends its line: the reader complains, drops the line and reads again.
MISTAKES = ["abc", "x1", "-", ".", "?", "+e"]
TOO_WIDE = {WHOLE: "99999999999", LONG: "99999999999999999999"}


class Sequence:
    """A 64-bit xorshift generator: the same seed, the same numbers."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 7
        x ^= (x << 17) & 0xFFFFFFFFFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


def Real(seq):
    shape = seq.below(6)
    sign = "-" if seq.below(4) == 0 else ""
    if shape == 0:
        return sign + str(seq.below(100))
    if shape == 1:
        return "%s%d.%d" % (sign, seq.below(1000), seq.below(100))
    if shape == 2:
        return "%s0.%03d" % (sign, seq.below(1000))
    if shape == 3:
        return "%s%d.%02de%d" % (sign, seq.below(10), seq.below(100),
                                 seq.below(9) - 4)
    if shape == 4:
        return "%s%d" % (sign, seq.below(360))
    return "%s%d.%d" % (sign, seq.below(100000), seq.below(10))


def Whole(seq, kind):
    if kind == LONG:
        # Base and power: small, some negative, a few powers that overflow.
        if seq.below(10) == 0:
            return str(seq.below(80))
        return str(seq.below(12) - 2)
    shape = seq.below(5)
    if shape == 0:
        return "0x%X" % seq.below(4096)
    if shape == 1:
        return "-%d" % seq.below(100000)
    return str(seq.below(1000000))


def Pass(seq, last):
    out = []
    if seq.below(200) == 0:
        out.append(str(23 + seq.below(70)))  # outside the menu
    else:
        choice = 1 + seq.below(19)
        out.append("%02d" % choice if seq.below(3) == 0 else str(choice))
        for kind in OPERANDS[choice]:
            if seq.below(40) == 0:
                wrong = seq.pick(MISTAKES)
                if kind in TOO_WIDE and seq.below(2) == 0:
                    wrong = TOO_WIDE[kind]
                out.append(wrong + "\n")
            out.append(Real(seq) if kind == REAL else Whole(seq, kind))
    out.append("8" if last else "9")
    return " ".join(out) if seq.below(4) == 0 else "\n".join(out)


def main():
    passes = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    # A nonzero state: xorshift stays at zero once there.
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 0x9E3779B97F4A7C15
    seq = Sequence(seed or 1)
    lines = [Pass(seq, n == passes - 1) for n in range(passes)]
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
