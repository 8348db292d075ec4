// Wine ends the session (wineboot --end-session) while the Windows build shows its About box over
// a coloured page: WM_QUERYENDSESSION and WM_ENDSESSION reach the program behind its box and it
// saves the page at once, as the Linux build does at SIGTERM (tests/e2e/session_end_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>

#include "page/palette_colours.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

const int kColour = 97;  // tab 2003 and swatch 2020

TEST(WindowsSessionEnd, WineEndingTheSessionBehindTheAboutBoxSavesThePage) {
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  const std::string pristinePath = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  std::vector<uint8_t> pristine;
  const Image pristineImage = ReadPage(pristinePath, &pristine);
  paper::Region region;
  ASSERT_TRUE(paper::ChooseRegion(pristine, &region));
  const unsigned char* rgb = builtInColours[kColour];
  const Image filled =
      paper::WithRegionIn(pristineImage, 0, 0, region, rgb[0] << 16 | rgb[1] << 8 | rgb[2]);

  const std::string name = "session_end_windows";
  const std::string data = FreshDataDirectory(name);
  ProgramRun program(display.Name(), data);
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 20, name + "_intro"));
  program.Key("Return");
  ASSERT_TRUE(
      program.WaitForRegion(0, 0, ExpectedColouringScreen(pristinePath, 1), 20, name + "_page"));
  program.Click(376 + 30, 9 + 32);
  program.Click(210 + 32, 694 + 32);
  program.Click(kPageLeft + region.seedX, kPageTop + region.seedY);
  ASSERT_TRUE(program.WaitForRegion(kPageLeft, kPageTop, filled, 20, name + "_filled"));
  program.Key("i");
  ASSERT_TRUE(program.WaitForRegion(
      332, 204, Crop(ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0, 360, 296), 15,
      name + "_about"));

  std::string command = "DISPLAY=" + display.Name();
  for (const std::string& part : WineCommand("wineboot")) command += " '" + part + "'";
  EXPECT_EQ(std::system((command + " --end-session --force --kill >/dev/null 2>&1").c_str()), 0);
  std::vector<uint8_t> saved, expected = pristine;
  for (int pixel : region.pixels) expected[pixel] = kColour;
  ReadPage(data + "/SaveQL02/p0001.QL2", &saved);
  EXPECT_TRUE(saved == expected) << "the page saved is not the coloured page";
  EndWinePrograms();
}

}  // namespace
