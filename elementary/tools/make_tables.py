#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the constant tables of elementary/exp.cpp and elementary/log.cpp.

Each value is computed with mpmath at 400 bits and rounded to the nearest
double (or double-double, or 288-bit fixed point) exactly once. Run it with
no argument and paste the output; the tables are small enough to read.
"""
import sys

import mpmath

mpmath.mp.prec = 400


def to_double(x):
    """x rounded to the nearest double, as an mpf."""
    return mpmath.mpf(float(mpmath.mpf(x)))


def hex_double(x):
    return float(x).hex()


def double_double(x):
    hi = to_double(x)
    lo = to_double(x - hi)
    return hi, lo


def truncated(x, bits):
    """x with its significand cut to `bits` bits (toward zero), as an mpf."""
    m, e = mpmath.frexp(x)
    return mpmath.ldexp(mpmath.floor(mpmath.ldexp(m, bits)), e - bits)


def wide_limbs(x, limbs=10):
    """x >= 0 as fixed point, 32 integer bits then 288 fraction, truncated."""
    n = int(mpmath.floor(mpmath.ldexp(x, 32 * (limbs - 1))))
    words = [(n >> (32 * (limbs - 1 - i))) & 0xFFFFFFFF for i in range(limbs)]
    return "{" + ", ".join("0x%08X" % w for w in words) + "}"


def main():
    out = sys.stdout.write
    ln2 = mpmath.log(2)
    out("// 2^(j/128) for j = 0 .. 127, as double-doubles.\n")
    for j in range(128):
        hi, lo = double_double(mpmath.power(2, mpmath.mpf(j) / 128))
        out("    {%s, %s},\n" % (hex_double(hi), hex_double(lo)))
    step = ln2 / 128
    c1 = truncated(step, 35)
    c2 = truncated(step - c1, 35)
    c3 = to_double(step - c1 - c2)
    out("// ln2/128 = c1 + c2 + c3, c1 and c2 of 35 bits\n")
    out("c1 %s\nc2 %s\nc3 %s\n" % (hex_double(c1), hex_double(c2), hex_double(c3)))
    out("128/ln2 %s\n" % hex_double(128 / ln2))
    a = truncated(ln2, 42)
    out("ln2 42-bit %s rest %s\n" % (hex_double(a), hex_double(to_double(ln2 - a))))
    out("ln2 wide %s\n" % wide_limbs(ln2))
    out("1/ln10 wide %s\n" % wide_limbs(1 / mpmath.log(10)))
    hi, lo = double_double(1 / mpmath.log(10))
    out("1/ln10 dd %s %s\n" % (hex_double(hi), hex_double(lo)))
    out("// log table: i, r_i = 1/(1 + i/128) to 26 bits, -log(r_i) (minus\n"
        "// ln2 from i = 54 on, where the exponent is raised by one)\n")
    for i in range(129):
        c = 1 + mpmath.mpf(i) / 128
        m, e = mpmath.frexp(1 / c)
        r = mpmath.ldexp(mpmath.nint(mpmath.ldexp(m, 26)), e - 26)
        if i == 0:
            r = mpmath.mpf(1)
        t = -mpmath.log(r)
        if i >= 54:
            t -= ln2
        hi, lo = double_double(t)
        out("    {%s, %s, %s},\n" % (hex_double(r), hex_double(hi), hex_double(lo)))


main()
