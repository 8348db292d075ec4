// Wine ends the session (wineboot --end-session) while the Windows build shows its About box over
// a coloured page: WM_QUERYENDSESSION and WM_ENDSESSION reach the program behind its box and it
// saves the page at once, as the Linux build does at SIGTERM (tests/e2e/session_end_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/colouring_plan.h"
#include "tests/e2e/expected_screens.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

TEST(WindowsSessionEnd, WineEndingTheSessionBehindTheAboutBoxSavesThePage) {
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  ColouringPlan plan;
  ASSERT_TRUE(MakeColouringPlan(false, &plan));
  const std::string name = "session_end_windows";
  const std::string data = FreshDataDirectory(name);
  ProgramRun program(display.Name(), data);
  ASSERT_TRUE(ClickTheRegion(program, plan, name));
  ASSERT_TRUE(program.WaitForRegion(paper::kPageLeft, paper::kPageTop, plan.Filled(), 20,
                                    name + "_filled"));
  program.Key("i");
  ASSERT_TRUE(program.WaitForRegion(
      332, 204, Crop(ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0, 360, 296), 15,
      name + "_about"));

  std::string command = "DISPLAY=" + display.Name();
  for (const std::string& part : WineCommand("wineboot")) command += " '" + part + "'";
  EXPECT_EQ(std::system((command + " --end-session --force --kill >/dev/null 2>&1").c_str()), 0);
  EXPECT_TRUE(SavedColoured(data, plan)) << "the page saved is not the coloured page";
  EndWinePrograms();
}

}  // namespace
