# SPDX-License-Identifier: MIT
# Cross build for little-endian 64-bit POWER Linux (Debian's ppc64el:
# g++-powerpc64le-linux-gnu), tests under qemu-ppc64le.
set(TAVIMOR_CROSS_TRIPLE powerpc64le-linux-gnu)
set(TAVIMOR_CROSS_PROCESSOR ppc64le)
set(TAVIMOR_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
