# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
set(TAVIMOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(TAVIMOR_MINGW_PROCESSOR x86_64)
set(TAVIMOR_MINGW_COMPILE_FLAGS "")
# ASLR over the whole 64-bit address space, not only its lowest 4 GiB.
set(TAVIMOR_MINGW_LINK_FLAGS "-Wl,--high-entropy-va")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
