# SPDX-License-Identifier: MIT
# What both MinGW-w64 toolchain files share. They set first:
# TAVIMOR_MINGW_TRIPLE (the compilers' prefix), TAVIMOR_MINGW_PROCESSOR,
# TAVIMOR_MINGW_COMPILE_FLAGS (for every C and C++ compilation) and
# TAVIMOR_MINGW_LINK_FLAGS (for every program, on top of the shared ones).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TAVIMOR_MINGW_PROCESSOR})

# The -posix compilers: their C++ library has the full thread support, and
# winpthreads is linked in statically below.
set(CMAKE_C_COMPILER ${TAVIMOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVIMOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVIMOR_MINGW_TRIPLE}-windres)

# The stack protector, as on Linux: its runtime, libssp, is linked in
# statically too, and seeds its guard through ADVAPI32.dll, a system DLL.
set(CMAKE_CXX_FLAGS_INIT "${TAVIMOR_MINGW_COMPILE_FLAGS} -fstack-protector-strong")
set(CMAKE_C_FLAGS_INIT "${TAVIMOR_MINGW_COMPILE_FLAGS} -fstack-protector-strong")
# One self-contained .exe: libgcc, libstdc++ and winpthreads linked in, so
# only system DLLs are needed at run time.
# Hardening that the loader checks: ASLR (--dynamicbase, with the relocations
# it needs kept in .reloc, which older linkers drop from programs) and DEP
# (--nxcompat).
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
       -static -static-libgcc -static-libstdc++ -fstack-protector-strong
       -Wl,--dynamicbase -Wl,--enable-reloc-section -Wl,--nxcompat
       ${TAVIMOR_MINGW_LINK_FLAGS})

# Libraries and headers come from the MinGW-w64 tree only; programs (python,
# the compilers) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVIMOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run the .exe files under wine, when it is installed.
find_program(TAVIMOR_WINE wine)
if(TAVIMOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVIMOR_WINE})
endif()
