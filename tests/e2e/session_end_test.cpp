// SIGTERM and SIGHUP end the session whatever the program shows: with the About box or the print
// dialog open, or while a fill runs, the page is saved at once, with the whole region coloured,
// and the program ends with 0 within a second.
#include <gtest/gtest.h>
#include <signal.h>

#include "page/palette_colours.h"
#include "platform/comdlg/print_dialog_layout.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

const int kColour = 97;  // tab 2003 and swatch 2020
const uint32_t kCaptionColour = 10 << 16 | 36 << 8 | 106;

enum class Showing { kAboutBox, kPrintDialog, kFill };

struct Case {
  const char* name;
  Showing showing;
  int signal;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SessionEndSignal : public ::testing::TestWithParam<Case> {};

TEST_P(SessionEndSignal, SavesThePageAtOnceAndEndsWithZero) {
  const Case& c = GetParam();
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  const std::string pristinePath = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  std::vector<uint8_t> pristine;
  const Image pristineImage = ReadPage(pristinePath, &pristine);
  // A fill of 250,000 pixels or more takes 100 frames, over a second and a half.
  paper::Region region;
  ASSERT_TRUE(c.showing == Showing::kFill
                  ? paper::ChooseRegionOfSize(pristine, 250000, pristine.size(), &region)
                  : paper::ChooseRegion(pristine, &region));
  const unsigned char* rgb = builtInColours[kColour];
  const Image filled =
      paper::WithRegionIn(pristineImage, 0, 0, region, rgb[0] << 16 | rgb[1] << 8 | rgb[2]);

  const std::string name = std::string("session_end_") + c.name;
  const std::string data = FreshDataDirectory(name);
  ProgramRun program(display.Name(), data,
                     {"SDL_AUDIODRIVER=dummy", "CUPS_SERVER=/nonexistent/quillo-cups.sock"});
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, name + "_intro"));
  program.Key("Return");
  ASSERT_TRUE(
      program.WaitForRegion(0, 0, ExpectedColouringScreen(pristinePath, 1), 15, name + "_page"));
  program.Click(376 + 30, 9 + 32);
  program.Click(210 + 32, 694 + 32);
  program.Click(kPageLeft + region.seedX, kPageTop + region.seedY);
  if (c.showing == Showing::kFill) {
    const Image seed = Crop(filled, region.seedX, region.seedY, 1, 1);
    ASSERT_TRUE(program.WaitForRegion(kPageLeft + region.seedX, kPageTop + region.seedY, seed, 15,
                                      name + "_fill_begun"));
    ASSERT_FALSE(program.WaitForRegion(kPageLeft, kPageTop, filled, 0, name + "_fill_midway"))
        << "the fill ended before the signal";
  } else {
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
  EXPECT_EQ(program.WaitForExit(1), 0) << "not ended with 0 within a second";
  std::vector<uint8_t> saved, expected = pristine;
  for (int pixel : region.pixels) expected[pixel] = kColour;
  ReadPage(data + "/SaveQL02/p0001.QL2", &saved);
  EXPECT_TRUE(saved == expected) << "the page saved is not the page with the whole region coloured";
}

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
