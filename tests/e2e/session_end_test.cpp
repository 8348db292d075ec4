// SIGTERM and SIGHUP end the session whatever the program shows: with the About box or the print
// dialog open, or while a fill runs, the page is saved at once, with the whole region coloured,
// and the program ends with 0 at once (well within the seconds a desktop waits before SIGKILL).
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/comdlg/print_dialog_layout.h"
#include "tests/e2e/colouring_plan.h"
#include "tests/e2e/expected_screens.h"
#include "tests/support/x_display.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

// Packs to 0x0A246A, a single pixel value that stands for the whole caption when the test looks
// for the print dialog.
const uint32_t kCaptionColour = 10 << 16 | 36 << 8 | 106;

enum class Showing { kAboutBox, kPrintDialog, kFill };

struct Case {
  const char* name;
  Showing showing;
  int signal;
};

// googletest finds this by argument-dependent lookup and prints a failing case by its name instead
// of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SessionEndSignal : public ::testing::TestWithParam<Case> {};

TEST_P(SessionEndSignal, SavesThePageAtOnceAndEndsWithZero) {
  const Case& c = GetParam();
  // Declared before the program, so it is destroyed after it and the display outlives its client.
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  ColouringPlan plan;
  ASSERT_TRUE(MakeColouringPlan(c.showing == Showing::kFill, &plan));
  const Image filled = plan.Filled();

  const std::string name = std::string("session_end_") + c.name;
  const std::string data = FreshDataDirectory(name);
  // With the dummy audio driver and a CUPS socket that does not exist, the run depends on neither
  // a sound device nor a print server.
  ProgramRun program(display.Name(), data,
                     {"SDL_AUDIODRIVER=dummy", "CUPS_SERVER=/nonexistent/quillo-cups.sock"});
  ASSERT_TRUE(ClickTheRegion(program, plan, name));
  if (c.showing == Showing::kFill) {
    const int seedX = plan.region.seedX, seedY = plan.region.seedY;
    // One pixel is enough here: once the seed has its filled colour, the fill has begun.
    ASSERT_TRUE(program.WaitForRegion(kPageLeft + seedX, kPageTop + seedY,
                                      Crop(filled, seedX, seedY, 1, 1), 15, name + "_fill_begun"));
    // A wait of 0 seconds asks about the present moment. If the whole region were already
    // coloured, the signal would arrive after the fill and the case would prove nothing about
    // interrupting it.
    ASSERT_FALSE(program.WaitForRegion(kPageLeft, kPageTop, filled, 0, name + "_fill_midway"))
        << "the fill ended before the signal";
  } else {
    // The fill has to be complete before the key is sent, so that these cases test the open box or
    // dialog alone.
    ASSERT_TRUE(program.WaitForRegion(kPageLeft, kPageTop, filled, 15, name + "_filled"));
    if (c.showing == Showing::kAboutBox) {
      program.Key("i");
      ASSERT_TRUE(program.WaitForRegion(
          332, 204, Crop(ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0, 360, 296), 15,
          name + "_about"));
    } else {
      program.Key("p");
      const Image caption = {1, 1, {kCaptionColour}};
      ASSERT_TRUE(program.WaitForRegion(comdlg::print_layout::kLeft + 4,
                                        comdlg::print_layout::kTop + 4, caption, 15,
                                        name + "_print_dialog"));
    }
  }

  kill(program.Pid(), c.signal);
  // The exit is awaited before the saved page is read, so the check sees what the program left
  // behind. A signal left to its default action would kill the process, which is no exit with
  // status 0.
  EXPECT_EQ(program.WaitForExit(5), 0) << "not ended with 0";
  EXPECT_TRUE(SavedColoured(data, plan))
      << "the page saved is not the page with the whole region coloured";
}

// The last argument turns each case's name into the test's name, so names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Showing, SessionEndSignal,
    ::testing::Values(Case{"about_box_term", Showing::kAboutBox, SIGTERM},
                      Case{"about_box_hup", Showing::kAboutBox, SIGHUP},
                      Case{"print_dialog_term", Showing::kPrintDialog, SIGTERM},
                      Case{"print_dialog_hup", Showing::kPrintDialog, SIGHUP},
                      Case{"fill_term", Showing::kFill, SIGTERM},
                      Case{"fill_hup", Showing::kFill, SIGHUP}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
