# The tests of the Windows build. GoogleTest is built from its sources with the cross compiler;
# the test programs run under Wine (wine-run) in one prefix and on one X server, which the fixture
# "wine" makes fresh for each test run (wine-prefix). Included by tests/CMakeLists.txt.
set(QUILLO_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
set(INSTALL_GTEST OFF)
add_subdirectory(${QUILLO_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(${CMAKE_SOURCE_DIR}/cmake/DiscoverTests.cmake)

set(QUILLO_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(QUILLO_WINE_PREFIX_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/wine-prefix)
# Test programs, and the listing of their cases at build time, run through wine-run.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${QUILLO_WINE_DIR})

# The listing needs a prefix before the first test run has made one.
add_custom_command(OUTPUT ${QUILLO_WINE_DIR}/prefix/system.reg
  COMMAND ${QUILLO_WINE_PREFIX_SCRIPT} create ${QUILLO_WINE_DIR}
  COMMENT "Creating the Wine prefix")
add_custom_target(wine_prefix DEPENDS ${QUILLO_WINE_DIR}/prefix/system.reg)

add_test(NAME wine.setup COMMAND ${QUILLO_WINE_PREFIX_SCRIPT} setup ${QUILLO_WINE_DIR})
add_test(NAME wine.cleanup COMMAND ${QUILLO_WINE_PREFIX_SCRIPT} cleanup ${QUILLO_WINE_DIR})
set_tests_properties(wine.setup PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(wine.cleanup PROPERTIES FIXTURES_CLEANUP wine)

# Cases that do not run under Wine, each for the reason given here and in the README; named
# without their folder's prefix.
set(QUILLO_WINE_SKIPPED_CASES
  # Wine is known to behave otherwise than Windows:
  # GetTickCount advances in 1 ms steps under Wine, in 15.625 ms steps on Windows.
  "^Ticks\\.TickCountSteps$"
  # Wine deletes a bitmap that is selected into a DC (once it is deselected); Windows refuses.
  "^SelectAndDeleteObject\\.(BitmapIsSelectedIntoOneDcAtATime|DeleteObjectRules)$"
  # Wine's PNG encoder writes no text chunk for the image's title.
  "^GdiplusSession\\.TheImageTitleIsTheTitleTextChunk$"
  # SetPixel outside the bitmap returns the colour under Wine, -1 on Windows.
  "^GetAndSetPixel\\.GetPixelOutsideTheBitmapIsInvalid$"
  # timeKillEvent of an unknown timer gives TIMERR_NOCANDO under Wine, MMSYSERR_INVALPARAM on
  # Windows.
  "^MultimediaTimer\\.(OneShotTimerCallsOnceAndIsGone|RefusesWhatItCannotTime)$"
  # Escape in a message box with only OK answers IDCANCEL under Wine, IDOK on Windows.
  "^Keys/MessageBoxKeys\\.AnswersWithTheButtonTheKeysChose/1$"
  # Wine ignores the lowest bit of a window handle, so the handle after a window's names it too.
  "^OtherCopy\\.WindowCallsOnItsWindowReachTheFirstCopy$"
  # The test machine lacks what Windows always has: a MIDI output device, and a sound device
  # that plays at the pace of the sound (the stand-in finishes a 100 ms sound in 70 ms at times).
  "^PlaySoundA\\.SynchronousSoundReturnsWhenItHasPlayed$"
  "^MidiOut\\.(DeviceZeroDescribesItself|CapabilitiesCopyAtMostTheSizeGiven|MapperOpensSendsResetsAndCloses|ClosedOrNullHandlesAreInvalid)$"
  # Open: our layer (or its test) and Wine differ, and Windows' answer is not settled yet.
  # Wine sends WM_NCCALCSIZE between WM_NCCREATE and WM_CREATE, and no WM_DESTROY when
  # WM_CREATE answers -1.
  "^WindowLifetime\\.(CreationSendsNcCreateThenCreateWithItsParameters|CreateAnsweringMinusOneFailsTheCreation)$"
  # Other last-error codes: DestroyWindow of a destroyed window (ERROR_ACCESS_DENIED), an
  # unknown class (ERROR_CLASS_DOES_NOT_EXIST), SetTimer on a destroyed window
  # (ERROR_INVALID_HANDLE).
  "^WindowLifetime\\.(DestroyWindowGoesToOwnedWindowsThenTheWindowThenItsChildren|ClassesAreRegisteredOnceAndNeeded)$"
  "^Timer\\.NeedsAWindowOfThisProcessOrNone$"
  # Disabling a window leaves the focus on its child under Wine, which then gets the keys.
  "^InputRouting\\.ADisabledWindowAndItsChildrenGetNoInput$"
  # BM_SETSTATE redraws the button under Wine even when the state does not change.
  "^Button\\.SetStateRedrawsPressedOrReleasedWhenTheStateChanges$"
  # Wine shows drawing on the screen, and repaints what a popup uncovers, a moment later, not
  # by the time the test reads the screen.
  "^PaintCycle\\.(ParentDcDrawsOverTheChildrenUnlessClipChildren|WindowBelowRepaintsWhatAPopupUncovers|SetWindowPosRaisesWithoutActivating)$"
  "^Button\\.(PlainPushButtonDrawsItsOwnFace|AFontSetOnAButtonLeavesItsFace)$"
  # Windows does every form of SetWindowPos; our layer only raises, and refuses the others.
  "^PaintCycle\\.SetWindowPosRefusesWhatItDoesNotDo$"
  # PlaySound with SND_ASYNC accepts an image it cannot play under Wine (it fails on its
  # playing thread); ours refuses it at once.
  "^Images/PlaySoundImage\\.Returns/(NotRiff|FloatSamples|TwentyFourBits|ThreeChannels)")
list(JOIN QUILLO_WINE_SKIPPED_CASES "|" skipped_cases)

# Every test case found in `folder` needs the fixture, and the cases above are disabled. The
# cases are listed only when ctest runs, so a file included after the listings (in the folder's
# TEST_INCLUDE_FILES) sets the properties on the lists they leave, <target>_TESTS. With the
# argument ON_DESKTOP the cases run one at a time: they show windows and give input on the one X
# server, where the windows of cases run side by side would overlap and take each other's input,
# focus and activation.
function(require_wine_fixture folder)
  set(properties "FIXTURES_REQUIRED wine")
  if(ARGV1 STREQUAL "ON_DESKTOP")
    string(APPEND properties " RESOURCE_LOCK wine_desktop")
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  test_folder_prefix("${CMAKE_CURRENT_SOURCE_DIR}/${folder}" prefix)
  string(LENGTH "${prefix}" prefix_length)
  set(content "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_dependencies(${target} wine_prefix)
      string(APPEND content "foreach(test \${${target}_TESTS})\n"
        "  set_tests_properties(\${test} PROPERTIES ${properties})\n"
        "  string(SUBSTRING \${test} ${prefix_length} -1 case)\n"
        "  if(case MATCHES [==[${skipped_cases}]==])\n"
        "    set_tests_properties(\${test} PROPERTIES DISABLED TRUE)\n"
        "  endif()\n"
        "endforeach()\n")
    endif()
  endforeach()
  string(MAKE_C_IDENTIFIER ${folder} name)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_wine_fixture.cmake)
  file(WRITE ${file} "${content}")
  set_property(DIRECTORY ${folder} APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

set(QUILLO_WINDOWS_TEST_FOLDERS
  platform/kernel platform/user platform/gdi platform/gdiplus platform/winmm platform/ddraw
  resources)
set(QUILLO_WINDOWS_DESKTOP_TEST_FOLDERS platform/user platform/ddraw)
foreach(folder ${QUILLO_WINDOWS_TEST_FOLDERS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
    if(folder IN_LIST QUILLO_WINDOWS_DESKTOP_TEST_FOLDERS)
      require_wine_fixture(${folder} ON_DESKTOP)
    else()
      require_wine_fixture(${folder})
    endif()
  endif()
endforeach()
add_subdirectory(wine)
add_subdirectory(scripts)
