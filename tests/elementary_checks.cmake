# The elementary functions against GNU MPFR's correctly rounded values, and
# the digest of their results that every platform must reproduce. Included
# from tests/CMakeLists.txt.

# The digest of our results over a fixed sample: run on every build, under
# wine too.
add_executable(tavimor_elementary_digest
  ../elementary/elementary_digest.cpp
  ../elementary/result_digest.cpp
)
target_link_libraries(tavimor_elementary_digest PRIVATE tavimor_core Threads::Threads)
add_test(NAME elementary.digest COMMAND tavimor_elementary_digest)

# MPFR is a host library: the comparisons run in native builds only. The
# program itself never links it.
if(NOT CMAKE_CROSSCOMPILING)
  find_path(TAVIMOR_MPFR_INCLUDE_DIR mpfr.h)
  find_library(TAVIMOR_MPFR_LIBRARY mpfr)
  find_library(TAVIMOR_GMP_LIBRARY gmp)
  if(NOT TAVIMOR_MPFR_INCLUDE_DIR OR NOT TAVIMOR_MPFR_LIBRARY
     OR NOT TAVIMOR_GMP_LIBRARY)
    message(FATAL_ERROR "The tests need GNU MPFR and GMP (Debian: libmpfr-dev)")
  endif()
  add_library(tavimor_mpfr_reference STATIC ../elementary/mpfr_reference.cpp)
  target_include_directories(tavimor_mpfr_reference PUBLIC ${TAVIMOR_MPFR_INCLUDE_DIR})
  target_link_libraries(tavimor_mpfr_reference PUBLIC tavimor_core
                        ${TAVIMOR_MPFR_LIBRARY} ${TAVIMOR_GMP_LIBRARY}
                        Threads::Threads)

  # 2^20 random float patterns and the edges, every function.
  add_executable(tavimor_elementary_mpfr_tests
    ../elementary/elementary_mpfr_test.cpp
    ../elementary/trigonometric_mpfr_test.cpp
  )
  target_link_libraries(tavimor_elementary_mpfr_tests PRIVATE
                        tavimor_mpfr_reference GTest::gtest_main)
  gtest_discover_tests(tavimor_elementary_mpfr_tests DISCOVERY_MODE PRE_TEST)

  # The digest of MPFR's own results: the value the digest above must give.
  add_executable(tavimor_elementary_digest_mpfr
    ../elementary/elementary_digest_mpfr.cpp
    ../elementary/result_digest.cpp
  )
  target_link_libraries(tavimor_elementary_digest_mpfr PRIVATE tavimor_mpfr_reference)
  add_test(NAME elementary.digest_mpfr COMMAND tavimor_elementary_digest_mpfr)

  # Every function on all 2^32 float patterns (and the trigonometric ones on
  # all 2^32 degree-converted angles): opt-in, labelled "exhaustive".
  add_executable(tavimor_elementary_exhaustive ../elementary/elementary_exhaustive.cpp)
  target_link_libraries(tavimor_elementary_exhaustive PRIVATE tavimor_mpfr_reference)
  if(TAVIMOR_EXHAUSTIVE)
    add_test(NAME elementary.exhaustive COMMAND tavimor_elementary_exhaustive)
    set_tests_properties(elementary.exhaustive PROPERTIES
      LABELS exhaustive TIMEOUT 21600)
  endif()
endif()
