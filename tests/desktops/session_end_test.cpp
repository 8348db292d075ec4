// The display server ends under the program, as a session that ends takes it away: the X server
// (bare or under openbox) or sway (the program on Wayland or on its XWayland) gets SIGTERM or
// SIGKILL once a region is coloured, or while a fill runs. The program saves the page shown,
// with the whole region coloured, and ends with 0 at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

#include "tests/desktops/desktop.h"
#include "tests/e2e/colouring_plan.h"
#include "tests/e2e/expected_screens.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

const OutputSize kOutput = {1024, 768, 1};  // the screen shown 1:1
const int kTolerance = 8;                   // per channel, away from edges

struct Case {
  DesktopKind kind;
  int signal;
  bool duringFill;  // else once the fill has ended
};

std::string CaseName(const Case& c) {
  return DesktopName(c.kind) + (c.signal == SIGKILL ? "_kill" : "_term") +
         (c.duringFill ? "_during_fill" : "_after_fill");
}

void PrintTo(const Case& c, std::ostream* out) { *out << CaseName(c); }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (DesktopKind kind : {DesktopKind::BareX, DesktopKind::Openbox, DesktopKind::SwayWayland,
                           DesktopKind::SwayXWayland}) {
    for (int signal : {SIGTERM, SIGKILL}) {
      for (bool duringFill : {false, true}) cases.push_back({kind, signal, duringFill});
    }
  }
  return cases;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        kTolerance)
      return false;
  }
  return true;
}

// How many of the region's pixels the output shows in `colour`.
size_t ShownInColour(const Image& output, const paper::Region& region, uint32_t colour) {
  size_t shown = 0;
  for (int pixel : region.pixels) {
    const int x = kPageLeft + pixel % paper::kPageWidth, y = kPageTop + pixel / paper::kPageWidth;
    if (!output.Empty() && Near(output.At(x, y), colour)) ++shown;
  }
  return shown;
}

class SessionEnd : public ::testing::TestWithParam<Case> {};

TEST_P(SessionEnd, ServerEndingSavesTheWholeFillAndEndsWithZero) {
  const Case& c = GetParam();
  std::unique_ptr<Desktop> desktop = MakeDesktop(c.kind);
  const std::string why = desktop->Start(kOutput);
  if (!why.empty()) GTEST_SKIP() << DesktopName(c.kind) << " cannot run here: " << why;

  ColouringPlan plan;
  ASSERT_TRUE(MakeColouringPlan(c.duringFill, &plan));
  const paper::Region& region = plan.region;

  const std::string data = FreshDataDirectory("session_end_" + CaseName(c));
  std::vector<std::string> environment = desktop->ProgramEnvironment();
  environment.push_back("SDL_AUDIODRIVER=dummy");
  ProgramRun program(desktop->XDisplayName(), data, environment);
  const auto shows = [&](const Image& screen) {
    Image last;
    std::string where;
    return WaitForScaledScreen(*desktop, screen, PlaceScreen(kOutput.width, kOutput.height),
                               kTolerance, 20, &last, &where) == 0;
  };
  ASSERT_TRUE(shows(ExpectedIntro())) << "no intro";
  desktop->Click(450 + 64, 538 + 25);  // the intro's OK
  ASSERT_TRUE(shows(ExpectedColouringScreen(plan.pristinePath, 1))) << "no colouring screen";
  desktop->Click(376 + 30, 9 + 32);
  desktop->Click(210 + 32, 694 + 32);
  desktop->Click(kPageLeft + region.seedX, kPageTop + region.seedY);

  const uint32_t colour = ColouringPlan::Rgb();
  size_t shown = 0;
  ASSERT_TRUE(WaitUntil(20, [&] {
    shown = ShownInColour(desktop->Screenshot(), region, colour);
    return c.duringFill ? shown > 0 : shown == region.pixels.size();
  })) << "the fill did not show";
  if (c.duringFill) {
    shown = ShownInColour(desktop->Screenshot(), region, colour);
    ASSERT_LT(shown, region.pixels.size()) << "the fill ended before the server did";
  }
  desktop->EndServer(c.signal);
  EXPECT_EQ(program.WaitForExit(5), 0) << "not ended with 0";
  EXPECT_TRUE(SavedColoured(data, plan))
      << "the page saved is not the page with the whole region coloured";
}

INSTANTIATE_TEST_SUITE_P(Servers, SessionEnd, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return CaseName(info.param);
                         });

}  // namespace
