# discover_tests(TARGET ...) is gtest_discover_tests with time for the listing, and with each
# case's name starting with the folder of tests/ it sits in, dots for slashes ("platform.user."
# for tests/platform/user), so that `ctest -R '^page\.'` runs one folder; a TEST_PREFIX given
# comes after it. A test program lists its cases right after it is linked; beside a parallel
# build, and under Wine above all, starting and ending it can take longer than GoogleTest's
# default of 5 s, which fails the build. CASE_ENVIRONMENT A=1 B=2, last, gives every case those
# variables: gtest_discover_tests' PROPERTIES split a list's entries into properties of their own,
# so more than one variable cannot go there; a file included after the listing sets them.
include(GoogleTest)

# The prefix of the test names of the folder `directory`, a folder of tests/.
function(test_folder_prefix directory out)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}/tests" "${directory}")
  string(REPLACE "/" "." prefix "${folder}.")
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

function(discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_PREFIX" "CASE_ENVIRONMENT")
  test_folder_prefix("${CMAKE_CURRENT_SOURCE_DIR}" prefix)
  string(MAKE_C_IDENTIFIER "${target}${arg_TEST_PREFIX}_TESTS" list)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}${arg_TEST_PREFIX}"
    TEST_LIST ${list} ${arg_UNPARSED_ARGUMENTS})
  if(arg_CASE_ENVIRONMENT)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_environment.cmake)
    file(WRITE ${file} "foreach(test \${${list}})
  set_tests_properties(\${test} PROPERTIES ENVIRONMENT [==[${arg_CASE_ENVIRONMENT}]==])
endforeach()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()
