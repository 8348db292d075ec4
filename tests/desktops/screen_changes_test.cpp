// The display's size and place as the screen changes, on an X server that RandR resizes (Xvnc):
// on a bare server the full screen follows each `xrandr -s`; on one framebuffer of two monitors
// (`xrandr --setmonitor`) it covers exactly the primary one, else the one at 0,0, on a bare server
// and under openbox; `--window` on a 1366 x 768 screen with a panel fits its whole frame into the
// work area. After each change the picture is the 1024 x 768 screen scaled with equal bars, and
// clicks land where it shows.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <utility>

#include "page/palette_colours.h"
#include "tests/desktops/child_process.h"
#include "tests/desktops/desktop.h"
#include "tests/desktops/desktop_parts.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/scaled_screen.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

const int kTolerance = 8;
const int kTab = 3, kSwatch = 12, kColour = kTab * 28 + kSwatch + 1;

struct Rect {
  int x, y, width, height;
};

std::string PristinePage(int number) {
  char name[32];
  std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", number);
  return std::string(QUILLO_PRISTINE_DATA) + name;
}

uint32_t PaletteRgb(int index) {
  const unsigned char* rgb = builtInColours[index];
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

// The numbers in an answer such as xprop's "NAME(CARDINAL) = 1, 1, 20, 1", after its '='.
std::vector<int> NumbersAfterEquals(const std::string& text) {
  std::vector<int> numbers;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) return numbers;
  std::istringstream rest(text.substr(equals + 1));
  int number = 0;
  char comma = 0;
  while (rest >> number) {
    numbers.push_back(number);
    rest >> comma;
  }
  return numbers;
}

// Regions of page 1 that fill quickly, none touching another.
std::vector<paper::Region> Regions(int count) {
  std::vector<uint8_t> page;
  ReadPage(PristinePage(1), &page);
  std::vector<paper::Region> regions;
  paper::Region region;
  while (static_cast<int>(regions.size()) < count && paper::ChooseRegion(page, &region)) {
    for (int pixel : region.pixels) page[pixel] = 0;
    regions.push_back(region);
  }
  return regions;
}

class ScreenChanges : public ::testing::Test {
 protected:
  // Starts the desktop; false (the case skipped) where it cannot run here.
  bool Start(std::unique_ptr<Desktop> desktop, const OutputSize& size, const std::string& name) {
    desktop_ = std::move(desktop);
    const std::string why = desktop_->Start(size);
    if (!why.empty()) {
      skipped_ = why;
      return false;
    }
    work_ = DesktopWorkDirectory("ScreenChanges_" + name);
    data_ = FreshDataDirectory("desktops_ScreenChanges_" + name);
    return true;
  }

  std::string X(const std::string& command) {
    return CommandOutput("DISPLAY=" + desktop_->XDisplayName() + " " + command + " 2>/dev/null");
  }

  // Places the screen on `monitor` of the output.
  void On(const Rect& monitor) {
    monitor_ = monitor;
    placement_ = PlaceScreen(monitor.width, monitor.height);
  }

  // Waits until the monitor shows `screen` scaled (or its part `only`), black bars included;
  // on failure keeps the last picture of the monitor as <name>.png.
  ::testing::AssertionResult Shows(const Image& screen, const std::string& name,
                                   const ScreenRect* only = nullptr) {
    std::string where = "no screenshot";
    int failures = -1;
    Image part;
    WaitUntil(20, [&] {
      const Image output = desktop_->Screenshot();
      if (output.width < monitor_.x + monitor_.width ||
          output.height < monitor_.y + monitor_.height) {
        return false;
      }
      part = Crop(output, monitor_.x, monitor_.y, monitor_.width, monitor_.height);
      failures = CountScaledDifferences(part, screen, placement_, kTolerance, &where, only);
      return failures == 0;
    });
    if (failures == 0) return ::testing::AssertionSuccess();
    if (!part.Empty()) SavePng(part, work_ + "/" + name + ".png");
    return ::testing::AssertionFailure()
           << name << ": " << failures << " output pixels differ, first at " << where << " (see "
           << work_ << "/" << name << ".png)";
  }

  void Click(int sx, int sy) {
    const OutputPoint point = ToOutput(placement_, sx, sy);
    desktop_->Click(monitor_.x + point.x, monitor_.y + point.y);
  }

  // Past the intro, the tab and swatch of kColour chosen.
  ::testing::AssertionResult OpenTheBook() {
    if (auto shown = Shows(ExpectedIntro(), "intro"); !shown) return shown;
    Click(450 + 64, 538 + 25);  // the intro's OK
    if (auto shown = Shows(ExpectedColouringScreen(PristinePage(1), 1), "colouring"); !shown)
      return shown;
    Click(376 + 30, 9 + 32);
    Click(210 + 32, 694 + 32);
    screen_ = ExpectedColouringScreen(PristinePage(1), 1, false, kTab, kSwatch);
    return Shows(screen_, "chosen");
  }

  // A click at the region's seed fills it.
  ::testing::AssertionResult Fills(const paper::Region& region, const std::string& name) {
    Click(kPageLeft + region.seedX, kPageTop + region.seedY);
    screen_ = paper::WithRegionIn(screen_, kPageLeft, kPageTop, region, PaletteRgb(kColour));
    return Shows(screen_, name);
  }

  // The program's window on the screen, without its frame.
  Rect ProgramWindow(pid_t program) {
    Rect window = {0, 0, 0, 0};
    const std::string id =
        FirstLine(X("xdotool search --onlyvisible --pid " + std::to_string(program)));
    if (id.empty()) return window;
    // xwininfo, not xdotool, whose position of a framed window counts the frame twice.
    std::istringstream lines(X("xwininfo -id " + id));
    std::string line;
    const std::pair<const char*, int*> fields[] = {{"Absolute upper-left X:", &window.x},
                                                   {"Absolute upper-left Y:", &window.y},
                                                   {"Width:", &window.width},
                                                   {"Height:", &window.height}};
    while (std::getline(lines, line)) {
      for (const auto& field : fields) {
        const size_t at = line.find(field.first);
        if (at != std::string::npos)
          *field.second = std::atoi(line.c_str() + at + std::strlen(field.first));
      }
    }
    windowId_ = id;
    return window;
  }

  // Waits for the program's window to cover `area` exactly.
  ::testing::AssertionResult Covers(pid_t program, const Rect& area) {
    Rect window = {0, 0, 0, 0};
    WaitUntil(10, [&] {
      window = ProgramWindow(program);
      return window.x == area.x && window.y == area.y && window.width == area.width &&
             window.height == area.height;
    });
    if (window.x == area.x && window.y == area.y && window.width == area.width &&
        window.height == area.height)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window is " << window.width << "x" << window.height << "+" << window.x << "+"
           << window.y << ", not " << area.width << "x" << area.height << "+" << area.x << "+"
           << area.y;
  }

  void SetUp() override { SetProgramCommand({QUILLO_PROGRAM}); }
  void TearDown() override { SetProgramCommand({QUILLO_PROGRAM}); }

  std::unique_ptr<Desktop> desktop_;
  std::string skipped_, work_, data_, windowId_;
  Rect monitor_ = {0, 0, 0, 0};
  ScreenPlacement placement_;
  Image screen_;
};

TEST_F(ScreenChanges, OnABareServerTheFullScreenFollowsEachSizeChange) {
  if (!Start(MakeResizableXDesktop(DesktopKind::BareX), {1920, 1080, 1}, "sizes"))
    GTEST_SKIP() << skipped_;
  // Xvnc offers no 3840 x 2160 mode of its own.
  X("xrandr --newmode 3840x2160 0 3840 3840 3840 3840 2160 2160 2160 2160");
  X("xrandr --addmode VNC-0 3840x2160");
  const std::vector<paper::Region> regions = Regions(3);
  ASSERT_EQ(regions.size(), 3u);
  ProgramRun program(desktop_->XDisplayName(), data_, desktop_->ProgramEnvironment());
  On({0, 0, 1920, 1080});
  ASSERT_TRUE(OpenTheBook());

  const Rect sizes[] = {{0, 0, 1280, 1024}, {0, 0, 800, 600}, {0, 0, 3840, 2160}};
  for (size_t at = 0; at < 3; ++at) {
    const Rect& size = sizes[at];
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_EQ(std::system(("DISPLAY=" + desktop_->XDisplayName() + " xrandr -s " + name).c_str()),
              0);
    On(size);
    ASSERT_TRUE(Covers(program.Pid(), size)) << "at " << name;
    ASSERT_TRUE(Shows(screen_, "resized_" + name));
    const Bars bars = MeasureBars(desktop_->Screenshot());
    EXPECT_EQ(bars.left, bars.right) << "at " << name;
    EXPECT_EQ(bars.top, bars.bottom) << "at " << name;
    ASSERT_TRUE(Fills(regions[at], "filled_" + name));
  }
  desktop_->Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

// One framebuffer of 3200 x 1080 (a single output) split into two monitors.
struct TwoMonitors {
  DesktopKind kind;
  bool rightIsPrimary;  // else none is, and the one at 0,0 is taken
};

std::string TwoMonitorsName(const TwoMonitors& c) {
  return DesktopName(c.kind) + (c.rightIsPrimary ? "_RightPrimary" : "_NoPrimary");
}

void PrintTo(const TwoMonitors& c, std::ostream* out) { *out << TwoMonitorsName(c); }

class ScreenChangesOnTwoMonitors : public ScreenChanges,
                                   public ::testing::WithParamInterface<TwoMonitors> {};

TEST_P(ScreenChangesOnTwoMonitors, TheFullScreenCoversExactlyThePrimaryMonitor) {
  const TwoMonitors& c = GetParam();
  const std::vector<std::string> randr = {
      "--newmode 3200x1080 0 3200 3200 3200 3200 1080 1080 1080 1080", "--addmode VNC-0 3200x1080",
      "-s 3200x1080", "--setmonitor Left 1920/508x1080/286+0+0 VNC-0",
      std::string("--setmonitor ") + (c.rightIsPrimary ? "'*Right'" : "Right") +
          " 1280/338x1024/270+1920+0 none"};
  if (!Start(MakeResizableXDesktop(c.kind, randr), {1920, 1080, 1}, TwoMonitorsName(c)))
    GTEST_SKIP() << skipped_;
  const std::vector<paper::Region> regions = Regions(1);
  ASSERT_EQ(regions.size(), 1u);
  ProgramRun program(desktop_->XDisplayName(), data_, desktop_->ProgramEnvironment());
  const Rect monitor = c.rightIsPrimary ? Rect{1920, 0, 1280, 1024} : Rect{0, 0, 1920, 1080};
  On(monitor);
  ASSERT_TRUE(Covers(program.Pid(), monitor));
  ASSERT_TRUE(OpenTheBook());
  const Bars bars = MeasureBars(
      Crop(desktop_->Screenshot(), monitor.x, monitor.y, monitor.width, monitor.height));
  EXPECT_EQ(bars.left, bars.right);
  EXPECT_EQ(bars.top, bars.bottom);
  ASSERT_TRUE(Fills(regions[0], "filled"));
  desktop_->Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenChangesOnTwoMonitors,
                         ::testing::Values(TwoMonitors{DesktopKind::BareX, false},
                                           TwoMonitors{DesktopKind::BareX, true},
                                           TwoMonitors{DesktopKind::Openbox, false},
                                           TwoMonitors{DesktopKind::Openbox, true}),
                         [](const ::testing::TestParamInfo<TwoMonitors>& info) {
                           return TwoMonitorsName(info.param);
                         });

struct WorkAreaCase {
  DesktopKind kind;
};

void PrintTo(const WorkAreaCase& c, std::ostream* out) { *out << DesktopName(c.kind); }

class ScreenChangesInAWorkArea : public ScreenChanges,
                                 public ::testing::WithParamInterface<WorkAreaCase> {};

// A panel 40 pixels high along the bottom of a 1366 x 768 screen: the window's frame and all of
// the picture stay inside the rest, the window as large as fits in 4:3.
TEST_P(ScreenChangesInAWorkArea, TheWindowsWholeFrameFitsTheWorkArea) {
  const DesktopKind kind = GetParam().kind;
  if (!Start(MakeDesktop(kind), {1366, 768, 1}, "window_" + DesktopName(kind)))
    GTEST_SKIP() << skipped_;
  ChildProcess panel({"xev", "-name", "QuilloPanel", "-geometry", "1366x40+0+728"},
                     {"DISPLAY=" + desktop_->XDisplayName()});
  // The panel's window, as soon as it exists (the window manager may map it a moment later; its
  // strut counts once it does, which the work area's wait below sees).
  std::string id;
  ASSERT_TRUE(WaitUntil(20, [&] {
    id = FirstLine(X("xdotool search --name ^QuilloPanel$"));
    return !id.empty();
  })) << "no panel window";
  X("xprop -id " + id + " -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL " +
    "0,0,0,40,0,0,0,0,0,0,0,1365");
  std::vector<int> workArea;
  ASSERT_TRUE(WaitUntil(20, [&] {
    workArea = NumbersAfterEquals(X("xprop -root _NET_WORKAREA"));
    return workArea.size() >= 4 && workArea[3] == 728;
  })) << "the window manager did not take the panel's strut";

  SetProgramCommand({QUILLO_PROGRAM, "--window", "--no-music"});
  ProgramRun program(desktop_->XDisplayName(), data_, desktop_->ProgramEnvironment());
  Rect window = {0, 0, 0, 0};
  std::vector<int> frame;
  ASSERT_TRUE(WaitUntil(10, [&] {
    window = ProgramWindow(program.Pid());
    frame = NumbersAfterEquals(X("xprop -id " + windowId_ + " _NET_FRAME_EXTENTS"));
    return window.width > 0 && frame.size() == 4;
  })) << "no window with a frame";
  const int left = frame[0], right = frame[1], top = frame[2], bottom = frame[3];
  EXPECT_GE(window.x - left, workArea[0]);
  EXPECT_GE(window.y - top, workArea[1]);
  EXPECT_LE(window.x + window.width + right, workArea[0] + workArea[2]);
  EXPECT_LE(window.y + window.height + bottom, workArea[1] + workArea[3]);
  // The largest 4:3 window: the work area's height (here the tighter side) less the frame's.
  EXPECT_EQ(window.height, workArea[3] - top - bottom);
  EXPECT_NEAR(window.width * 3, window.height * 4, 3);

  On(window);
  ASSERT_TRUE(OpenTheBook());
  Click(13 + 64, 20 + 25);  // the door button
  EXPECT_EQ(program.WaitForExit(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenChangesInAWorkArea,
                         ::testing::Values(WorkAreaCase{DesktopKind::Openbox},
                                           WorkAreaCase{DesktopKind::Mutter}),
                         [](const ::testing::TestParamInfo<WorkAreaCase>& info) {
                           return DesktopName(info.param.kind);
                         });

}  // namespace
