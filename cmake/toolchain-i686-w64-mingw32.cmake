# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-i686).
set(TAVIMOR_MINGW_TRIPLE i686-w64-mingw32)
set(TAVIMOR_MINGW_PROCESSOR i686)
# SSE2 arithmetic instead of the x87 default, which keeps float results in
# wider registers: each float operation is then rounded to float exactly once.
set(TAVIMOR_MINGW_COMPILE_FLAGS "-msse2 -mfpmath=sse")
set(TAVIMOR_MINGW_LINK_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
