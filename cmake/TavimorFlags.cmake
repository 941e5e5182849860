# SPDX-License-Identifier: MIT
# The compiler options of the build. Those our own targets share are
# INTERFACE targets linked by our targets only, so that third-party code
# (GoogleTest) keeps its own flags; the hardening at the end is for the whole
# build.

# Warnings: tavimor_warnings, linked PRIVATE by each of our targets.
add_library(tavimor_warnings INTERFACE)
if(MSVC)
  target_compile_options(tavimor_warnings INTERFACE /W4 $<$<BOOL:${TAVIMOR_WERROR}>:/WX>)
else()
  target_compile_options(tavimor_warnings INTERFACE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${TAVIMOR_WERROR}>:-Werror>)
endif()

# The program's own code uses neither exceptions nor run-time type
# information, and is compiled without both: tavimor_no_cxx_runtime, linked
# PRIVATE by each library of the program. Nothing of it then needs the C++
# runtime's exception machinery, so the Linux program links against the C
# library alone (see dialogue/CMakeLists.txt). The tests keep both, for
# GoogleTest.
add_library(tavimor_no_cxx_runtime INTERFACE)
if(NOT MSVC)
  target_compile_options(tavimor_no_cxx_runtime INTERFACE -fno-exceptions -fno-rtti)
endif()

# Instrumentation: tavimor_sanitizers, linked PUBLIC by tavimor_exact, so that
# every program built on it is compiled and linked with the same runtime.
add_library(tavimor_sanitizers INTERFACE)
if(TAVIMOR_SANITIZE)
  if(MSVC)
    target_compile_options(tavimor_sanitizers INTERFACE /fsanitize=address)
  else()
    target_compile_options(tavimor_sanitizers INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tavimor_sanitizers INTERFACE -fsanitize=address,undefined)
  endif()
endif()
if(TAVIMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVIMOR_FUZZ needs clang (libFuzzer); configure with "
                        "-DCMAKE_CXX_COMPILER=clang++ or the fuzz preset")
  endif()
  # Coverage feedback for the fuzzer in everything it calls; only the fuzzer
  # itself links the libFuzzer runtime.
  target_compile_options(tavimor_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Floating point: IEEE double + - * / never fused (-ffp-contract=off; GCC
# fuses by default on machines with FMA), so that every platform computes the
# same bits; with -fno-math-errno the square root is the IEEE instruction
# alone, not a call into the C library for errno. Linked PUBLIC by
# tavimor_exact, the bottom library, so every target built on it has them.
add_library(tavimor_floating_point INTERFACE)
target_compile_options(tavimor_floating_point INTERFACE -ffp-contract=off -fno-math-errno)

# Hardening of the programs for Linux and the other non-Windows targets, in
# the build's own flags, so that any build has it (the Windows builds have
# theirs apart). It is the set a Debian package gets from dpkg-buildflags:
# canaries on the stack, the checked forms of the C library's string and
# memory functions, probes of large stack frames, CET on x86, a
# position-independent executable, and a read-only GOT bound at start. Unlike
# the options above it is directory-wide: every object of the build, and
# every program linked in it, is hardened the same way.
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckCXXCompilerFlag)
  include(CheckCXXSourceCompiles)
  add_compile_options(-fstack-protector-strong)
  # Flags that not every target takes: the check leaves them out there.
  # -fcf-protection is x86 only.
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "TAVIMOR_HAVE${flag}" have_flag)
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
      add_compile_options(${flag})
    endif()
  endforeach()
  # _FORTIFY_SOURCE=3 where the compiler and the C library have it (GCC 12,
  # clang 9, glibc 2.34), else 2. It works only on optimised code, and says
  # so in a warning otherwise, so only the optimised configurations get it.
  # It replaces any level the compiler or the distribution defines, without
  # a warning about redefining it. AddressSanitizer wants it off: its own
  # checks of the same functions would be bypassed.
  set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
  check_cxx_source_compiles([[
    #include <cstring>
    #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
    #error no _FORTIFY_SOURCE=3
    #endif
    int main() { return 0; }]] TAVIMOR_HAVE_FORTIFY_SOURCE_3)
  unset(CMAKE_REQUIRED_FLAGS)
  if(TAVIMOR_HAVE_FORTIFY_SOURCE_3)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  add_compile_options(-U_FORTIFY_SOURCE)
  if(NOT TAVIMOR_SANITIZE)
    add_compile_options(
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=${fortify_level}>)
  endif()
  # A position-independent executable, for address-space randomisation.
  # -fPIE rather than CMake's POSITION_INDEPENDENT_CODE, which compiles the
  # static libraries with -fPIC: they only ever go into our programs, and
  # -fPIC would keep the compiler from inlining their global functions.
  add_compile_options(-fPIE)
  add_link_options(-pie LINKER:-z,relro,-z,now)
endif()
