// The same clicks and keys on the Linux build and on the Windows build under Wine: a fill, the
// About box, page turns, Clear and Q. Each run is checked against what must be on screen; then
// the two runs' screenshots are compared pixel by pixel and their page files byte by byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

const double kScreenTimeout = 20;

std::string PagePath(const std::string& data, int page) {
  char name[32];
  std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
  return data + name;
}

Image ExpectedAboutBox() {
  Image box = ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp"));
  Paste(box, 114, 296, ReadBmp(ArtPath("bitmaps/OKButtonUp.bmp")));
  return box;
}

// What one run leaves to compare with the other build's run.
struct BuildRun {
  Image intro, filled, about;
  std::vector<char> filledPage;  // page 1 as the page turn after the fill saved it
  std::string data;
};

class TwoBuilds : public testing::Test {
 protected:
  bool Shows(ProgramRun& program, int x, int y, const Image& expected, const std::string& name) {
    std::string detail;
    bool shown = program.WaitForRegion(x, y, expected, kScreenTimeout, name, &detail);
    EXPECT_TRUE(shown) << name << ": " << detail;
    return shown;
  }

  // Intro, OK, a fill, the About box and Escape, Next (saving the filled page) and Prior, Clear,
  // Q; each screen checked on the way. Each build has an X server of its own, as one that has
  // run a program may have left the keyboard focus nowhere.
  BuildRun ColourClearAndQuit(Build build) {
    const std::string name = BuildName(build);
    BuildRun run;
    XDisplay display;
    EXPECT_TRUE(display.Ready()) << "Xvfb did not start";
    if (!display.Ready()) return run;
    run.data = FreshDataDirectory("two_builds_" + name);
    const std::string pristine1 = PagePath(QUILLO_PRISTINE_DATA, 1);
    std::vector<uint8_t> indices;
    ReadPage(pristine1, &indices);
    paper::Region region;
    EXPECT_TRUE(paper::ChooseRegion(indices, &region)) << "page 1 has no region to fill";
    SetProgramCommand(BuildCommand(build));
    ProgramRun program(display.Name(), run.data);

    if (!Shows(program, 0, 0, ExpectedIntro(), name + "_intro")) return run;
    run.intro = program.Screen();
    program.Click(450 + 64, 538 + 25);
    const Image page1 = ExpectedColouringScreen(pristine1, 1);
    if (!Shows(program, 0, 0, page1, name + "_page1")) return run;

    const int fillX = paper::kPageLeft + region.seedX, fillY = paper::kPageTop + region.seedY;
    program.Click(fillX, fillY);
    const uint32_t colour = paper::WaitForFilledRegion(program, region, page1.At(fillX, fillY), 60);
    if (colour == page1.At(fillX, fillY)) {
      ADD_FAILURE() << name << ": the click at (" << fillX << ", " << fillY << ") filled nothing";
      return run;
    }
    const Image filled =
        paper::WithRegionIn(page1, paper::kPageLeft, paper::kPageTop, region, colour);
    if (!Shows(program, 0, 0, filled, name + "_filled")) return run;
    run.filled = program.Screen();

    // A click that lands while the fill still holds the window is discarded, so the About
    // button is clicked until the box shows.
    bool about = false;
    for (int click = 0; click < 3 && !about; ++click) {
      program.Click(885 + 64, 20 + 25);
      about =
          program.WaitForRegion(332, 204, ExpectedAboutBox(), kScreenTimeout / 2, name + "_about");
    }
    EXPECT_TRUE(about) << name << ": no About box";
    run.about = program.Screen();
    program.Key("Escape");
    Shows(program, 0, 0, run.filled, name + "_after_about");

    program.Key("Next");
    Shows(program, 0, 0, ExpectedColouringScreen(PagePath(QUILLO_PRISTINE_DATA, 2), 2, true),
          name + "_page2");
    run.filledPage = FileBytes(PagePath(run.data, 1));
    // The saved page is what the screen showed.
    std::string where;
    EXPECT_EQ(CountDifferences(run.filled, 0, 0, ExpectedColouringScreen(PagePath(run.data, 1), 1),
                               &where),
              0)
        << name << ": the filled screen and the saved page differ, first at " << where;

    program.Key("Prior");
    Shows(program, 0, 0, ExpectedColouringScreen(PagePath(run.data, 1), 1, true),
          name + "_filled_again");
    program.Click(513 + 32, 15 + 30);
    Shows(program, 0, 0, ExpectedColouringScreen(pristine1, 1, true), name + "_cleared");
    // Keys pressed before the clear has returned are discarded with the queued input.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    program.Key("q");
    EXPECT_EQ(program.WaitForExit(15), 0) << name;
    return run;
  }

  // Pixel by pixel; on a difference both screenshots are kept for a look.
  static void ExpectSameScreen(const Image& onLinux, const Image& onWindows,
                               const std::string& name) {
    if (onLinux.Empty() || onWindows.Empty()) return;  // the run has reported why
    std::string where;
    int differences = CountDifferences(onWindows, 0, 0, onLinux, &where);
    EXPECT_EQ(differences, 0) << name << " differs, first at " << where
                              << " (screen: Windows build, expected: Linux build)";
    if (differences != 0) {
      SavePng(onLinux, "two_builds_" + name + "_linux.png");
      SavePng(onWindows, "two_builds_" + name + "_windows.png");
    }
  }
};

TEST_F(TwoBuilds, SameActionsGiveTheSameScreensAndPageFiles) {
  BuildRun onLinux = ColourClearAndQuit(Build::kLinux);
  BuildRun onWindows = ColourClearAndQuit(Build::kWindows);

  ExpectSameScreen(onLinux.intro, onWindows.intro, "intro");
  ExpectSameScreen(onLinux.filled, onWindows.filled, "filled");
  ExpectSameScreen(onLinux.about, onWindows.about, "about");

  EXPECT_FALSE(onLinux.filledPage.empty());
  EXPECT_TRUE(onLinux.filledPage == onWindows.filledPage) << "page 1 saved after the fill";
  for (int page : {1, 2})
    EXPECT_TRUE(FileBytes(PagePath(onLinux.data, page)) ==
                FileBytes(PagePath(onWindows.data, page)))
        << "page " << page << " at the end";
  EXPECT_TRUE(FileBytes(onLinux.data + "/printer.dta") ==
              FileBytes(onWindows.data + "/printer.dta"));
}

}  // namespace
