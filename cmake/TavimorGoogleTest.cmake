# SPDX-License-Identifier: MIT
# GoogleTest: the installed package when there is one for the target, else a
# build from its sources. Cross builds take the second way, since packaged
# libraries are built for the host. TAVIMOR_GOOGLETEST_SOURCE is the folder
# of googletest's own CMakeLists.txt (the one holding src/gtest-all.cc);
# found among the system prefixes (Debian's package googletest puts it under
# src/googletest/googletest) unless given on the command line.

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  find_path(TAVIMOR_GOOGLETEST_SOURCE
    NAMES src/gtest-all.cc
    PATHS ${CMAKE_SYSTEM_PREFIX_PATH}
    PATH_SUFFIXES src/googletest/googletest src/gtest
    DOC "GoogleTest sources, built when no GoogleTest package is found"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TAVIMOR_GOOGLETEST_SOURCE)
    message(FATAL_ERROR
      "GoogleTest not found: install it (Debian: libgtest-dev; for cross builds "
      "googletest), point -DTAVIMOR_GOOGLETEST_SOURCE= at its sources, or "
      "configure with -DBUILD_TESTING=OFF to build the program alone.")
  endif()
  message(STATUS "GoogleTest: building ${TAVIMOR_GOOGLETEST_SOURCE}")
  # Only what the tests link is built, and nothing of it is installed.
  set(INSTALL_GTEST OFF)
  set(gtest_force_shared_crt ON CACHE BOOL "")
  add_subdirectory(${TAVIMOR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
endif()
