// The real program under Xvfb coloured as a child would: a tab and a swatch picked, a click in a
// region of the page, Clear, the About box, and the page turned so that it is saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "page/palette_colours.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

uint32_t PaletteRgb(int index) {
  const unsigned char* rgb = builtInColours[index];
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

// The pristine page with `region` in colour `index`.
Image PageWith(const std::string& pristine, const paper::Region& region, int index) {
  return paper::WithRegionIn(ReadPage(pristine), 0, 0, region, PaletteRgb(index));
}

class Colouring : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Ready()) << "Xvfb did not start"; }
  void Expect(ProgramRun& program, int x, int y, const Image& expected, const std::string& name,
              double seconds = 15) {
    std::string detail;
    EXPECT_TRUE(program.WaitForRegion(x, y, expected, seconds, name, &detail))
        << name << ": " << detail;
  }
  XDisplay display_;
};

TEST_F(Colouring, AClickFillsExactlyTheRegionAndTheColouredPageIsSaved) {
  std::string data = FreshDataDirectory("colouring");
  std::string pristine = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  std::vector<uint8_t> indices;
  ReadPage(pristine, &indices);
  paper::Region region;
  ASSERT_TRUE(paper::ChooseRegion(indices, &region));

  ProgramRun program(display_.Name(), data);
  Expect(program, 0, 0, ExpectedIntro(), "colouring_intro");
  program.Click(450 + 64, 538 + 25);  // the intro's OK button
  Expect(program, 0, 0, ExpectedColouringScreen(pristine, 1), "colouring_screen");

  // Tab 2003 and swatch 2020 give colour 3 x 28 + 12 + 1 = 97.
  program.Click(376 + 30, 9 + 32);
  program.Click(210 + 32, 694 + 32);
  const int colour = 97;
  program.Click(kPageLeft + region.seedX, kPageTop + region.seedY);
  Expect(program, kPageLeft, kPageTop, PageWith(pristine, region, colour), "colouring_filled");

  program.Key("c");
  Expect(program, kPageLeft, kPageTop, ReadPage(pristine), "colouring_cleared");
  // A click that lands before the clear has handed the window back is discarded, as it should be.
  usleep(500000);

  program.Click(kPageLeft + region.seedX, kPageTop + region.seedY);
  Image filled = PageWith(pristine, region, colour);
  Expect(program, kPageLeft, kPageTop, filled, "colouring_filled_again");

  program.Key("i");
  Expect(program, 332, 204, Crop(ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0, 360, 296),
         "colouring_about");
  program.Key("Return");
  Expect(program, kPageLeft, kPageTop, filled, "colouring_after_about");

  program.Key("Next");
  std::string saved = data + "/SaveQL02/p0001.QL2";
  // The page left is written whole, 8 bits a pixel, before the next one shows.
  Expect(program, kPageLeft, kPageTop,
         ReadPage(std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0002.QL2"), "colouring_page2");
  ASSERT_EQ(std::filesystem::file_size(saved), 497350u);
  std::vector<uint8_t> savedIndices;
  ReadPage(saved, &savedIndices);
  std::vector<uint8_t> expected = indices;
  for (int at : region.pixels) expected[at] = colour;
  EXPECT_EQ(savedIndices, expected);

  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

}  // namespace
