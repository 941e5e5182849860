# SPDX-License-Identifier: MIT
# Read by the 32-bit x86 toolchain files (Windows i686, Linux i386): SSE2
# arithmetic instead of the x87 default, which keeps float and double results
# in wider registers and so rounds them twice; with SSE2 each operation is
# rounded once, to its own type, as on every other target. The programs then
# need a Pentium 4 or later. Without these flags exact/float_evaluation.h
# stops the build.
set(TAVIMOR_X86_SSE2_FLAGS "-msse2 -mfpmath=sse")
