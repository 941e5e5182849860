# SPDX-License-Identifier: MIT
# The compiler options our own targets share, as INTERFACE targets linked by
# our targets only: third-party code (GoogleTest) keeps its own flags.

# Warnings: tavimor_warnings, linked PRIVATE by each of our targets.
add_library(tavimor_warnings INTERFACE)
if(MSVC)
  target_compile_options(tavimor_warnings INTERFACE /W4 $<$<BOOL:${TAVIMOR_WERROR}>:/WX>)
else()
  target_compile_options(tavimor_warnings INTERFACE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${TAVIMOR_WERROR}>:-Werror>)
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
