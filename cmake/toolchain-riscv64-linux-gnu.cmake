# SPDX-License-Identifier: MIT
# Cross build for 64-bit RISC-V Linux (Debian: g++-riscv64-linux-gnu), tests
# under qemu-riscv64.
set(TAVIMOR_CROSS_TRIPLE riscv64-linux-gnu)
set(TAVIMOR_CROSS_PROCESSOR riscv64)
set(TAVIMOR_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
