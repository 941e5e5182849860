# SPDX-License-Identifier: MIT
# Read by the Linux cross toolchain files after CMake's platform settings:
# the programs are static, so the libraries found are the static ones.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
