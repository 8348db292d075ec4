# The checks of Quillo.exe, in the Windows build tree: the Linux tree's windows_build_tests reads
# the executable and drives it under Wine, in a prefix of these tests' own ("wine_runs"), each
# test on an X server of its own and one test at a time (the copies in the prefix share one
# single-copy lock). Included by tests/wine/CMakeLists.txt.
get_filename_component(linux_build_default ${QUILLO_ART_DIR} DIRECTORY)
set(QUILLO_LINUX_BUILD_DIR ${linux_build_default} CACHE PATH
    "The Linux build tree whose windows_build_tests checks this tree's Quillo.exe")

set(runs_dir ${CMAKE_BINARY_DIR}/wine-runs)
add_test(NAME wine_runs.setup COMMAND ${QUILLO_WINE_PREFIX_SCRIPT} fresh ${runs_dir})
add_test(NAME wine_runs.cleanup COMMAND ${QUILLO_WINE_PREFIX_SCRIPT} cleanup ${runs_dir})
set_tests_properties(wine_runs.setup PROPERTIES FIXTURES_SETUP wine_runs TIMEOUT 120)
set_tests_properties(wine_runs.cleanup PROPERTIES FIXTURES_CLEANUP wine_runs)

add_executable(windows_build_tests IMPORTED)
set_target_properties(windows_build_tests PROPERTIES
  IMPORTED_LOCATION ${QUILLO_LINUX_BUILD_DIR}/tests/wine/windows_build_tests
  CROSSCOMPILING_EMULATOR "")
# Listed when ctest starts, as the program comes from the other tree.
discover_tests(windows_build_tests
  DISCOVERY_MODE PRE_TEST
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  PROPERTIES FIXTURES_REQUIRED wine_runs RESOURCE_LOCK quillo_wine_copy LABELS wine TIMEOUT 300)

# The environment holds several entries, which the listing's PROPERTIES cannot carry: a file
# included after the listing sets it. The installer's test makes a prefix of its own.
set(environment
  "QUILLO_WINDOWS_PROGRAM=$<TARGET_FILE:Quillo>" "QUILLO_WINE_DIR=${runs_dir}"
  "QUILLO_WINDOWS_INSTALLER=${CMAKE_BINARY_DIR}/Quillo 2 Setup.exe")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/wine_runs_environment.cmake CONTENT
  "foreach(test \${windows_build_tests_TESTS})
  set_tests_properties(\${test} PROPERTIES ENVIRONMENT [==[${environment}]==])
endforeach()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
  ${CMAKE_CURRENT_BINARY_DIR}/wine_runs_environment.cmake)
