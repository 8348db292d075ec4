// The real program on each desktop at each output size, in one run a case: it covers the output in
// 4:3 with equal black bars, shows the intro and the colouring screen as the 1024 x 768 screens
// scaled, a swatch and a click colour a region, keys turn the page and open and close the About
// box, switching to another application and back during a fill and during the About box leaves
// the keys and the music working, the title is "Quillo 2", and Q ends it with 0, the page saved.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "page/palette_colours.h"
#include "tests/desktops/desktop.h"
#include "tests/e2e/disk_audio.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/scaled_screen.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

const int kTolerance = 8;  // per channel, away from edges
const int kTab = 3, kSwatch = 12, kColour = kTab * 28 + kSwatch + 1;
const ScreenRect kPage = {kPageLeft, kPageTop, paper::kPageWidth, paper::kPageHeight};
const ScreenRect kAboutFrame = {332, 204, 360, 296};

struct Case {
  DesktopKind kind;
  OutputSize size;
};

std::string CaseName(const Case& c) {
  std::string name = DesktopName(c.kind) + "_" + std::to_string(c.size.width) + "x" +
                     std::to_string(c.size.height);
  return c.size.scale == 1 ? name : name + "_scale" + std::to_string(c.size.scale);
}

// Names the case in the test's listing.
void PrintTo(const Case& c, std::ostream* out) { *out << CaseName(c); }

std::vector<Case> Cases() {
  const OutputSize sizes[] = {{800, 600, 1}, {1280, 1024, 1}, {1920, 1080, 1}, {3840, 2160, 1}};
  std::vector<Case> cases;
  for (DesktopKind kind : {DesktopKind::BareX, DesktopKind::Openbox, DesktopKind::Mutter,
                           DesktopKind::SwayWayland, DesktopKind::SwayXWayland}) {
    for (const OutputSize& size : sizes) cases.push_back({kind, size});
  }
  // An output scale reaches Wayland clients only: sway draws an X11 window at the output's size
  // in logical pixels and enlarges it itself, so through XWayland nothing can be drawn sharp there.
  cases.push_back({DesktopKind::SwayWayland, {3840, 2160, 2}});
  return cases;
}

uint32_t PaletteRgb(int index) {
  const unsigned char* rgb = builtInColours[index];
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

std::string PristinePage(int number) {
  char name[32];
  std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", number);
  return std::string(QUILLO_PRISTINE_DATA) + name;
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class DesktopMatrix : public ::testing::TestWithParam<Case> {
 protected:
  // Waits until the output shows `screen` scaled (or its part `only`); on failure keeps the last
  // screenshot and the expected output as <name>.png and <name>_expected.png. Each step needs the
  // screen of the one before, so the case ends at the first screen that does not come.
  ::testing::AssertionResult Shows(const Image& screen, const std::string& name,
                                   const ScreenRect* only = nullptr, double seconds = 20) {
    std::string where = "no screenshot";
    const int failures = WaitForScaledScreen(*desktop_, screen, placement_, kTolerance, seconds,
                                             &last_, &where, only);
    if (failures == 0) return ::testing::AssertionSuccess();
    const std::string path = work_ + "/" + name;
    if (!last_.Empty()) SavePng(last_, path + ".png");
    SavePng(ScaleScreen(screen, placement_), path + "_expected.png");
    return ::testing::AssertionFailure()
           << name << ": " << failures << " output pixels differ, first at " << where << " (see "
           << path << ".png)";
  }

  void Click(int sx, int sy) {
    const OutputPoint point = ToOutput(placement_, sx, sy);
    desktop_->Click(point.x, point.y);
  }

  // Switches to the other application and back, where the desktop has one.
  void SwitchAwayAndBack(pid_t program, const std::string& during) {
    if (!desktop_->CanSwitch()) return;
    EXPECT_TRUE(desktop_->SwitchAway()) << "the other application did not become active " << during;
    Pause(0.5);
    EXPECT_TRUE(desktop_->SwitchBack(program))
        << "the program did not become active again " << during;
  }

  std::unique_ptr<Desktop> desktop_;
  ScreenPlacement placement_;
  std::string work_;
  Image last_;
};

TEST_P(DesktopMatrix, FillsTheOutputAndKeepsWorkingAfterSwitches) {
  const Case& c = GetParam();
  desktop_ = MakeDesktop(c.kind);
  const std::string why = desktop_->Start(c.size);
  if (!why.empty()) GTEST_SKIP() << DesktopName(c.kind) << " cannot run here: " << why;
  placement_ = PlaceScreen(c.size.width, c.size.height);
  work_ = DesktopWorkDirectory(CaseName(c));

  std::vector<uint8_t> pristine;
  ReadPage(PristinePage(1), &pristine);
  paper::Region first, second;
  ASSERT_TRUE(paper::ChooseRegion(pristine, &first));
  std::vector<uint8_t> withoutFirst = pristine;
  for (int pixel : first.pixels) withoutFirst[pixel] = 0;
  ASSERT_TRUE(paper::ChooseRegion(withoutFirst, &second));

  const std::string data = FreshDataDirectory("desktops_" + CaseName(c));
  const DiskAudio audio(work_ + "/audio.raw");
  std::vector<std::string> environment = desktop_->ProgramEnvironment();
  for (const std::string& entry : audio.Environment()) environment.push_back(entry);
  ProgramRun program(desktop_->XDisplayName(), data, environment);

  // The intro covers the output in 4:3 with equal black bars; the window has its title.
  ASSERT_TRUE(Shows(ExpectedIntro(), "intro"));
  const Bars bars = MeasureBars(last_);
  EXPECT_EQ(bars.left, bars.right);
  EXPECT_EQ(bars.top, bars.bottom);
  EXPECT_EQ(bars.left, placement_.x);
  EXPECT_EQ(bars.top, placement_.y);
  EXPECT_EQ(desktop_->WindowTitle(program.Pid()), "Quillo 2");

  Click(450 + 64, 538 + 25);  // the intro's OK
  ASSERT_TRUE(Shows(ExpectedColouringScreen(PristinePage(1), 1), "colouring"));
  EXPECT_TRUE(audio.WaitForSound(0.01f, 10)) << "no music once the book is open";

  // A tab, a swatch and a click colour the region; Next and Prior turn away and back.
  Click(376 + 30, 9 + 32);
  Click(210 + 32, 694 + 32);
  Click(kPageLeft + first.seedX, kPageTop + first.seedY);
  const Image screen = ExpectedColouringScreen(PristinePage(1), 1, false, kTab, kSwatch);
  const Image firstFilled =
      paper::WithRegionIn(screen, kPageLeft, kPageTop, first, PaletteRgb(kColour));
  ASSERT_TRUE(Shows(firstFilled, "filled"));
  desktop_->Key("Next");
  ASSERT_TRUE(
      Shows(ExpectedColouringScreen(PristinePage(2), 2, true, kTab, kSwatch), "page2", &kPage));
  desktop_->Key("Prior");
  ASSERT_TRUE(Shows(firstFilled, "page1_again", &kPage));

  // Away and back while a fill runs: the fill ends, the keys and the music work.
  Click(kPageLeft + second.seedX, kPageTop + second.seedY);
  SwitchAwayAndBack(program.Pid(), "during a fill");
  const Image bothFilled =
      paper::WithRegionIn(firstFilled, kPageLeft, kPageTop, second, PaletteRgb(kColour));
  ASSERT_TRUE(Shows(bothFilled, "filled_after_switch", &kPage));
  EXPECT_TRUE(audio.WaitForSound(0.01f, 10)) << "no music after switching during a fill";
  desktop_->Key("i");
  Image about = bothFilled;
  Paste(about, kAboutFrame.x, kAboutFrame.y, ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0,
        kAboutFrame.width, kAboutFrame.height);
  ASSERT_TRUE(Shows(about, "about", &kAboutFrame));

  // Away and back while the About box shows: Escape closes it, the music plays.
  SwitchAwayAndBack(program.Pid(), "during the About box");
  EXPECT_TRUE(audio.WaitForSound(0.01f, 10)) << "no music after switching during the About box";
  desktop_->Key("Escape");
  ASSERT_TRUE(Shows(bothFilled, "about_closed", &kPage));

  desktop_->Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
  std::vector<uint8_t> saved, expected = pristine;
  ReadPage(data + "/SaveQL02/p0001.QL2", &saved);
  for (const paper::Region* region : {&first, &second})
    for (int pixel : region->pixels) expected[pixel] = kColour;
  EXPECT_TRUE(saved == expected) << "the page saved at Q is not the coloured page";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopMatrix, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return CaseName(info.param);
                         });

}  // namespace
