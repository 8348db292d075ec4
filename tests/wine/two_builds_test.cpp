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
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

const double kScreenTimeout = 20;
const int kPageX = 90, kPageY = 90;

struct Point {
  int x, y;
};

std::string PagePath(const std::string& data, int page) {
  char name[32];
  std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
  return data + name;
}

std::vector<char> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// A paper pixel of the page, nearest its centre, with paper all around it, so that a click
// there fills a region of some size; in screen coordinates.
Point FillPoint(const std::string& page) {
  std::vector<uint8_t> indices;
  Image image = ReadPage(page, &indices);
  const int cx = image.width / 2, cy = image.height / 2;
  if (image.Empty()) return Point{kPageX + 422, kPageY + 294};
  auto paperAround = [&](int x, int y) {
    for (int j = y - 6; j <= y + 6; ++j)
      for (int i = x - 6; i <= x + 6; ++i)
        if (indices[static_cast<size_t>(j) * image.width + i] == 0) return false;
    return true;
  };
  for (int r = 0; r < cy - 6; ++r)
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if (paperAround(x, y)) return Point{kPageX + x, kPageY + y};
  return Point{kPageX + cx, kPageY + cy};
}

Image ExpectedAboutBox() {
  Image box = ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp"));
  Paste(box, 114, 296, ReadBmp(ArtPath("bitmaps/OKButtonUp.bmp")));
  return box;
}

// The screen once the pixel at `where` is no longer `before` and has stayed the same for 1.5 s:
// the fill has run to its end (it redraws the page every 2,501 points, which under Wine takes
// a quarter of a second).
Image WaitForFilledScreen(ProgramRun& program, Point where, uint32_t before) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  Image last;
  auto since = Clock::now();
  while (Clock::now() < deadline) {
    Image screen = program.Screen();
    const bool filled = !screen.Empty() && screen.At(where.x, where.y) != before;
    if (!filled || screen.pixels != last.pixels) {
      last = filled ? screen : Image();
      since = Clock::now();
    } else if (Clock::now() - since >= std::chrono::milliseconds(1500)) {
      return screen;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return Image();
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
    const Point fill = FillPoint(pristine1);
    SetProgramCommand(BuildCommand(build));
    ProgramRun program(display.Name(), run.data);

    if (!Shows(program, 0, 0, ExpectedIntro(), name + "_intro")) return run;
    run.intro = program.Screen();
    program.Click(450 + 64, 538 + 25);
    const Image page1 = ExpectedColouringScreen(pristine1, 1);
    if (!Shows(program, 0, 0, page1, name + "_page1")) return run;

    program.Click(fill.x, fill.y);
    run.filled = WaitForFilledScreen(program, fill, page1.At(fill.x, fill.y));
    EXPECT_FALSE(run.filled.Empty()) << name << ": the click at (" << fill.x << ", " << fill.y
                                     << ") filled nothing";

    program.Click(885 + 64, 20 + 25);
    Shows(program, 332, 204, ExpectedAboutBox(), name + "_about");
    run.about = program.Screen();
    program.Key("Escape");
    Shows(program, 0, 0, run.filled, name + "_after_about");

    program.Key("Next");
    Shows(program, 0, 0, ExpectedColouringScreen(PagePath(QUILLO_PRISTINE_DATA, 2), 2, true),
          name + "_page2");
    run.filledPage = Bytes(PagePath(run.data, 1));
    // The saved page is what the screen showed.
    std::string where;
    EXPECT_EQ(CountDifferences(run.filled, 0, 0,
                               ExpectedColouringScreen(PagePath(run.data, 1), 1), &where),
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
    EXPECT_TRUE(Bytes(PagePath(onLinux.data, page)) == Bytes(PagePath(onWindows.data, page)))
        << "page " << page << " at the end";
  EXPECT_TRUE(Bytes(onLinux.data + "/printer.dta") == Bytes(onWindows.data + "/printer.dta"));
}

}  // namespace
