# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 Linux (Debian's i386: g++-i686-linux-gnu), tests
# under qemu-i386. The compiler's default arithmetic there is x87, which the
# build refuses; the SSE2 flags the Windows i686 build uses come first in
# every compilation (CMAKE_CXX_FLAGS, unless set on the command line). No
# 128-bit integer type either, as on armhf.
set(TAVIMOR_CROSS_TRIPLE i686-linux-gnu)
set(TAVIMOR_CROSS_PROCESSOR i686)
set(TAVIMOR_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/x86-sse2.cmake)
set(CMAKE_CXX_FLAGS_INIT "${TAVIMOR_X86_SSE2_FLAGS}")
set(CMAKE_C_FLAGS_INIT "${TAVIMOR_X86_SSE2_FLAGS}")
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
# Debian's multiarch name of the machine is i386-linux-gnu, not the
# compilers' prefix: its libraries (libmpfr-dev:i386) are under
# /usr/lib/i386-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
