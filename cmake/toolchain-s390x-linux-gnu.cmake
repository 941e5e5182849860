# SPDX-License-Identifier: MIT
# Cross build for IBM Z Linux, a big-endian machine (Debian:
# g++-s390x-linux-gnu), tests under qemu-s390x.
set(TAVIMOR_CROSS_TRIPLE s390x-linux-gnu)
set(TAVIMOR_CROSS_PROCESSOR s390x)
set(TAVIMOR_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
