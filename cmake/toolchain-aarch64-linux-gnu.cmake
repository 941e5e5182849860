# SPDX-License-Identifier: MIT
# Cross build for 64-bit ARM Linux (Debian: g++-aarch64-linux-gnu), tests
# under qemu-aarch64.
set(TAVIMOR_CROSS_TRIPLE aarch64-linux-gnu)
set(TAVIMOR_CROSS_PROCESSOR aarch64)
set(TAVIMOR_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
