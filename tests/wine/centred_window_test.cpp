// The Windows build on a screen whose mode it cannot set (Xvfb at 1280 x 1024 offers no other):
// the program runs on in that mode, its 1024 x 768 window in the middle of the screen and black
// all round it, also once it is brought back in front of another application; the intro's OK
// button, there, opens the book.
#include <gtest/gtest.h>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"
#include "tests/wine/other_application.h"

namespace {

const int kScreenWidth = 1280, kScreenHeight = 1024;
const int kLeft = (kScreenWidth - 1024) / 2, kTop = (kScreenHeight - 768) / 2;

// Pixels of `screen` outside the window's place that are not black.
int LitPixelsAround(const Image& screen) {
  int lit = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const bool inside = x >= kLeft && x < kLeft + 1024 && y >= kTop && y < kTop + 768;
      if (!inside && screen.At(x, y) != 0) ++lit;
    }
  return lit;
}

TEST(CentredWindow, WithoutItsDisplayModeTheWindowIsCentredOnBlack) {
  XDisplay display(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  SetProgramCommand(BuildCommand(Build::kWindows));
  ProgramRun program(display.Name(), FreshDataDirectory("centred_window"));
  ASSERT_TRUE(program.WaitForRegion(kLeft, kTop, ExpectedIntro(), 30, "centred_intro"));
  const Image alone = program.Screen();
  EXPECT_EQ(LitPixelsAround(alone), 0);

  // A click on the program's window brings it back, and the black behind it, over Notepad.
  {
    OtherApplication other(display.Name(), Build::kWindows);
    ASSERT_TRUE(ScreenChangesFrom(program, alone, 15)) << "the other application did not appear";
    program.Click(kLeft + 1000, kTop + 740);
    EXPECT_TRUE(WaitUntil(10, [&] { return LitPixelsAround(program.Screen()) == 0; }))
        << "the other application shows beside the program's window";
    EXPECT_TRUE(program.WaitForRegion(kLeft, kTop, ExpectedIntro(), 10, "centred_in_front"));
  }

  program.Click(kLeft + 450 + 64, kTop + 538 + 25);  // the intro's OK button
  const std::string page1 = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  EXPECT_TRUE(
      program.WaitForRegion(kLeft, kTop, ExpectedColouringScreen(page1, 1), 20, "centred_page"));
  EXPECT_EQ(LitPixelsAround(program.Screen()), 0);
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(20), 0);
  EndWinePrograms();
}

}  // namespace
