# discover_tests(TARGET ...) is gtest_discover_tests with time for the listing. A test program
# lists its cases right after it is linked; beside a parallel build, and under Wine above all,
# starting and ending it can take longer than GoogleTest's default of 5 s, which fails the build.
include(GoogleTest)

function(discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
endfunction()
