# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-i686).
set(TAVIMOR_MINGW_TRIPLE i686-w64-mingw32)
set(TAVIMOR_MINGW_PROCESSOR i686)
# SSE2 arithmetic instead of the x87 default, as on 32-bit x86 Linux.
include(${CMAKE_CURRENT_LIST_DIR}/x86-sse2.cmake)
set(TAVIMOR_MINGW_COMPILE_FLAGS "${TAVIMOR_X86_SSE2_FLAGS}")
set(TAVIMOR_MINGW_LINK_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
