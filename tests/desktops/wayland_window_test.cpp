// `--window` on Wayland, where a compositor tells no client its work area but sizes the window in
// its configure: in a sway whose gaps leave a smaller tile than the output, the window takes the
// tile and the whole picture shows inside it, in 4:3 with equal bars, and takes clicks.
#include <gtest/gtest.h>

#include <string>

#include "tests/desktops/desktop.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/images.h"
#include "tests/e2e/program_run.h"

namespace {

const int kTolerance = 8;  // per channel, away from edges
const int kGap = 40;       // sway's outer gaps: the room a panel would take, on every side
const ScreenRect kWholeScreen = {0, 0, 1024, 768};

TEST(WaylandWindow, TheWindowTakesTheCompositorsSizeAndShowsTheWholePicture) {
  const OutputSize output = {800, 600, 1};
  auto desktop = MakeSwayDesktop(DesktopKind::SwayWayland,
                                 {"gaps outer " + std::to_string(kGap), "smart_gaps off"});
  const std::string why = desktop->Start(output);
  if (!why.empty()) GTEST_SKIP() << "sway cannot run here: " << why;
  const std::string work = DesktopWorkDirectory("wayland_window");

  // The tile the compositor gives the one window, and the picture placed inside it.
  ScreenPlacement placement = PlaceScreen(output.width - 2 * kGap, output.height - 2 * kGap);
  placement.outputWidth = output.width;
  placement.outputHeight = output.height;
  placement.x += kGap;
  placement.y += kGap;

  SetProgramCommand({QUILLO_PROGRAM, "--window", "--no-music"});
  ProgramRun program(desktop->XDisplayName(), FreshDataDirectory("wayland_window"),
                     desktop->ProgramEnvironment());
  auto shows = [&](const Image& screen, const std::string& name) {
    Image last;
    std::string where = "no screenshot";
    const int failures = WaitForScaledScreen(*desktop, screen, placement, kTolerance, 20, &last,
                                             &where, &kWholeScreen);
    if (failures != 0 && !last.Empty()) SavePng(last, work + "/" + name + ".png");
    return failures == 0 ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure()
                               << name << ": " << failures << " pixels differ, first at " << where;
  };
  ASSERT_TRUE(shows(ExpectedIntro(), "intro"));
  const OutputPoint ok = ToOutput(placement, 450 + 64, 538 + 25);
  desktop->Click(ok.x, ok.y);
  ASSERT_TRUE(
      shows(ExpectedColouringScreen(std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2", 1),
            "colouring"));
  const OutputPoint door = ToOutput(placement, 13 + 64, 20 + 25);
  desktop->Click(door.x, door.y);
  EXPECT_EQ(program.WaitForExit(10), 0);
  SetProgramCommand({QUILLO_PROGRAM});
}

}  // namespace
