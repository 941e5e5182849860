# SPDX-License-Identifier: MIT
# The test programs and the helpers that register them. Included only with
# BUILD_TESTING on.
#
#   tavimor_add_unit_tests(foo_test.cpp ...)
#       adds GoogleTest sources to the one unit-test program, tavimor_tests;
#       each TEST becomes a CTest test labelled "unit".
#   tavimor_add_exhaustive_test(<name> <source>... [LIBRARIES <lib>...]
#                               [TIMEOUT <seconds>])
#       builds the program tavimor_<name>_exhaustive and, with
#       TAVIMOR_EXHAUSTIVE on, registers it as the test <name>.exhaustive
#       labelled "exhaustive" (exit status 77: skipped on this platform),
#       stopped after TIMEOUT seconds (two hours unless given).

include(TavimorGoogleTest)
include(GoogleTest)
find_package(Threads REQUIRED)

add_executable(tavimor_tests)
target_link_libraries(tavimor_tests PRIVATE tavimor_core tavimor_warnings GTest::gtest_main)

function(tavimor_add_unit_tests)
  target_sources(tavimor_tests PRIVATE ${ARGN})
endfunction()

# Registers the unit tests, once every folder has added its sources.
function(tavimor_discover_unit_tests)
  # Under wine a first start can take several seconds.
  gtest_discover_tests(tavimor_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS unit)
endfunction()

function(tavimor_add_exhaustive_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LIBRARIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 7200)
  endif()
  set(program tavimor_${name}_exhaustive)
  add_executable(${program} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${program} PRIVATE tavimor_core tavimor_warnings Threads::Threads
                        ${arg_LIBRARIES})
  if(TAVIMOR_EXHAUSTIVE)
    add_test(NAME ${name}.exhaustive COMMAND ${program})
    set_tests_properties(${name}.exhaustive PROPERTIES
      LABELS exhaustive SKIP_RETURN_CODE 77 TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()
