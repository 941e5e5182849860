# SPDX-License-Identifier: MIT
# What the Linux cross toolchain files share. They set first:
# TAVIMOR_CROSS_TRIPLE (the compilers' prefix, Debian's g++-<triple>),
# TAVIMOR_CROSS_PROCESSOR and TAVIMOR_CROSS_QEMU (the qemu-user program that
# runs the target's code here).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${TAVIMOR_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${TAVIMOR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TAVIMOR_CROSS_TRIPLE}-g++)

# Static programs: the emulator then loads nothing of the target's at run
# time. They link static libraries, so find_library looks for those alone;
# that is set in a file read after CMake's own platform settings, which
# would undo it here.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross-static.cmake)

# Libraries and headers for the target only: from the cross tree, and from
# the system's for libraries installed through Debian's multiarch
# (libmpfr-dev:arm64, ...), which puts a target's libraries under
# /usr/lib/<triple>, never beside the host's; programs (python, the
# compilers) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVIMOR_CROSS_TRIPLE} /)
set(CMAKE_LIBRARY_ARCHITECTURE ${TAVIMOR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run the programs under qemu-user (Debian: qemu-user or
# qemu-user-static), when it is installed; -L names the target's own
# libraries for whatever a program still loads.
find_program(TAVIMOR_QEMU NAMES ${TAVIMOR_CROSS_QEMU} ${TAVIMOR_CROSS_QEMU}-static)
if(TAVIMOR_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVIMOR_QEMU} -L /usr/${TAVIMOR_CROSS_TRIPLE})
endif()

# An emulated machine is too slow for the proof over all 2^32 float patterns:
# it sweeps the strided subset instead.
set(TAVIMOR_PROOF_STRIDED ON CACHE BOOL "The proof sweeps only the strided float patterns")
