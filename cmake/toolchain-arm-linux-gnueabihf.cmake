# SPDX-License-Identifier: MIT
# Cross build for 32-bit ARM Linux with hardware floating point (Debian's
# armhf: g++-arm-linux-gnueabihf), tests under qemu-arm. It has no 128-bit
# integer type, so the exact layer's 64 x 64-bit product runs its 32-bit
# fallback there.
set(TAVIMOR_CROSS_TRIPLE arm-linux-gnueabihf)
set(TAVIMOR_CROSS_PROCESSOR arm)
set(TAVIMOR_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
