# SPDX-License-Identifier: MIT
# The test programs and the helpers that register them. Included only with
# BUILD_TESTING on.
#
#   tavimor_add_unit_tests(<folder> foo_test.cpp ... [LIBRARIES <lib>...])
#       adds GoogleTest sources to the folder's unit-test program,
#       tavimor_<folder>_tests, which links the folder's library
#       tavimor_<folder> and what that uses, and the LIBRARIES given (test
#       support from tests/support); each TEST becomes a CTest test labelled
#       "unit".
#   tavimor_add_exhaustive_test(<name> <source>... [LIBRARIES <lib>...]
#                               [TIMEOUT <seconds>] [PROOF])
#       builds the program tavimor_<name>_exhaustive and, with
#       TAVIMOR_EXHAUSTIVE on, registers it as the test <name>.exhaustive
#       labelled "exhaustive" (exit status 77: skipped on this platform),
#       stopped after TIMEOUT seconds (two hours unless given). With PROOF,
#       a native build registers it on every build, labelled "proof" too:
#       the test presets leave that label out, and CI runs it.
#
# TAVIMOR_WITH_MPFR is set where GNU MPFR, the reference of the elementary
# functions, is found for the target. The program never links it.

include(TavimorGoogleTest)
include(GoogleTest)
find_package(Threads REQUIRED)

# MPFR for the target: native builds need it; cross builds compare with it
# where the target's own is installed (Debian's multiarch: libmpfr-dev:arm64,
# ...).
find_path(TAVIMOR_MPFR_INCLUDE_DIR mpfr.h)
find_library(TAVIMOR_MPFR_LIBRARY mpfr)
find_library(TAVIMOR_GMP_LIBRARY gmp)
if(TAVIMOR_MPFR_INCLUDE_DIR AND TAVIMOR_MPFR_LIBRARY AND TAVIMOR_GMP_LIBRARY)
  set(TAVIMOR_WITH_MPFR ON)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "The tests need GNU MPFR and GMP (Debian: libmpfr-dev)")
else()
  message(STATUS "No GNU MPFR for ${CMAKE_SYSTEM_PROCESSOR}: no comparisons with it")
endif()

function(tavimor_add_unit_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  set(program tavimor_${folder}_tests)
  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE tavimor_${folder} tavimor_warnings
                          GTest::gtest_main)
    set_property(GLOBAL APPEND PROPERTY TAVIMOR_UNIT_TEST_PROGRAMS ${program})
  endif()
  target_sources(${program} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${program} PRIVATE ${arg_LIBRARIES})
endfunction()

# Registers the unit tests, once every folder has added its sources.
function(tavimor_discover_unit_tests)
  get_property(programs GLOBAL PROPERTY TAVIMOR_UNIT_TEST_PROGRAMS)
  foreach(program ${programs})
    # Under an emulator a first start can take several seconds.
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS unit)
  endforeach()
endfunction()

function(tavimor_add_exhaustive_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PROOF" "TIMEOUT" "LIBRARIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 7200)
  endif()
  set(program tavimor_${name}_exhaustive)
  add_executable(${program} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${program} PRIVATE tavimor_warnings Threads::Threads
                        ${arg_LIBRARIES})
  set(labels)
  if(TAVIMOR_EXHAUSTIVE)
    list(APPEND labels exhaustive)
  endif()
  if(arg_PROOF AND NOT CMAKE_CROSSCOMPILING)
    list(APPEND labels proof)
  endif()
  if(labels)
    add_test(NAME ${name}.exhaustive COMMAND ${program})
    set_tests_properties(${name}.exhaustive PROPERTIES
      LABELS "${labels}" SKIP_RETURN_CODE 77 TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()
