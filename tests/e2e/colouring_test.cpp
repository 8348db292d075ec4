// The real program under Xvfb coloured as a child would: a tab and a swatch picked, a click in a
// region of the page, Clear, the About box, and the page turned so that it is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <queue>
#include <unistd.h>

#include "page/palette_colours.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace {

const int kPageX = 90, kPageY = 90, kPageWidth = 844, kPageHeight = 588;

struct Region {
  std::vector<int> pixels;  // y * width + x, page coordinates
  int seedX = 0, seedY = 0;
};

// The 4-connected regions of paper, as the fill walks them; the largest one a fill finishes
// quickly (up to 60,000 pixels), with a point inside it to click.
Region PickRegion(const std::vector<uint8_t>& indices) {
  std::vector<int> label(indices.size(), -1);
  Region best;
  for (size_t start = 0; start < indices.size(); ++start) {
    if (indices[start] == 0 || label[start] != -1) continue;
    Region region;
    std::queue<int> queue;
    queue.push(static_cast<int>(start));
    label[start] = static_cast<int>(start);
    while (!queue.empty()) {
      int at = queue.front();
      queue.pop();
      region.pixels.push_back(at);
      int x = at % kPageWidth, y = at / kPageWidth;
      const int neighbours[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
      for (const auto& n : neighbours) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= kPageWidth || n[1] >= kPageHeight) continue;
        int next = n[1] * kPageWidth + n[0];
        if (indices[next] == 0 || label[next] != -1) continue;
        label[next] = static_cast<int>(start);
        queue.push(next);
      }
    }
    if (region.pixels.size() <= 60000 && region.pixels.size() > best.pixels.size()) best = region;
  }
  int middle = best.pixels[best.pixels.size() / 2];
  best.seedX = middle % kPageWidth;
  best.seedY = middle / kPageWidth;
  return best;
}

uint32_t PaletteRgb(int index) {
  const unsigned char* rgb = builtInColours[index];
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

// The pristine page with `region` in colour `index`.
Image PageWith(const std::string& pristine, const Region& region, int index) {
  Image page = ReadPage(pristine);
  for (int at : region.pixels) page.pixels[at] = PaletteRgb(index);
  return page;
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
  Region region = PickRegion(indices);
  ASSERT_GT(region.pixels.size(), 1000u);

  ProgramRun program(display_.Name(), data);
  Expect(program, 0, 0, ExpectedIntro(), "colouring_intro");
  program.Click(450 + 64, 538 + 25);  // the intro's OK button
  Expect(program, 0, 0, ExpectedColouringScreen(pristine, 1), "colouring_screen");

  // Tab 2003 and swatch 2020 give colour 3 x 28 + 12 + 1 = 97.
  program.Click(376 + 30, 9 + 32);
  program.Click(210 + 32, 694 + 32);
  const int colour = 97;
  program.Click(kPageX + region.seedX, kPageY + region.seedY);
  Expect(program, kPageX, kPageY, PageWith(pristine, region, colour), "colouring_filled");

  program.Key("c");
  Expect(program, kPageX, kPageY, ReadPage(pristine), "colouring_cleared");
  // A click that lands before the clear has handed the window back is discarded, as it should be.
  usleep(500000);

  program.Click(kPageX + region.seedX, kPageY + region.seedY);
  Image filled = PageWith(pristine, region, colour);
  Expect(program, kPageX, kPageY, filled, "colouring_filled_again");

  program.Key("i");
  Expect(program, 332, 204, Crop(ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0, 360, 296),
         "colouring_about");
  program.Key("Return");
  Expect(program, kPageX, kPageY, filled, "colouring_after_about");

  program.Key("Next");
  std::string saved = data + "/SaveQL02/p0001.QL2";
  // The page left is written whole, 8 bits a pixel, before the next one shows.
  Expect(program, kPageX, kPageY, ReadPage(std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0002.QL2"),
         "colouring_page2");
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
