// Tabs and swatches show the palette: swatch 100 + c is colour c of the page palette, flat in the
// middle of both halves; tab 91 + t shows the 28 colours of its block in both halves; and the
// selected half of each looks clearly different from the normal one.
#include <set>
#include <tuple>

#include "page/palette_colours.h"
#include "tests/art/graphics/art_files.h"

namespace {

Rgb PaletteColour(int index) {
  return {builtInColours[index][0], builtInColours[index][1], builtInColours[index][2]};
}

TEST(SwatchPictures, BothHalvesHaveThePaletteColourFlatInTheMiddle) {
  for (int c = 1; c <= 224; ++c) {
    const RgbImage swatch = LoadBitmap("swatch" + std::to_string(100 + c));
    ASSERT_EQ(swatch.width, 128);
    for (int half_x : {0, 64}) {
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          ASSERT_EQ(PixelAt(swatch, half_x + 32 + dx, 32 + dy), PaletteColour(c))
              << "colour " << c << " half at " << half_x << " offset " << dx << ", " << dy;
        }
      }
    }
  }
}

TEST(SwatchPictures, SelectedHalfDiffersFromNormalHalf) {
  for (int c = 1; c <= 224; ++c) {
    const RgbImage swatch = LoadBitmap("swatch" + std::to_string(100 + c));
    EXPECT_GT(DifferingPixels(swatch, 0, 0, swatch, 64, 0, 64, 64), 64 * 64 / 4) << c;
  }
}

std::set<std::tuple<int, int, int>> ColoursIn(const RgbImage& image, int y0, int h) {
  std::set<std::tuple<int, int, int>> colours;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb p = PixelAt(image, x, y);
      colours.insert({p.r, p.g, p.b});
    }
  }
  return colours;
}

TEST(TabPictures, BothHalvesShowAllColoursOfTheirBlock) {
  for (int t = 0; t < 8; ++t) {
    const RgbImage tab = LoadBitmap("tab" + std::to_string(91 + t));
    ASSERT_EQ(tab.height, 130);
    for (int half_y : {0, 65}) {
      const auto shown = ColoursIn(tab, half_y, 65);
      for (int c = 28 * t + 1; c <= 28 * t + 28; ++c) {
        const Rgb want = PaletteColour(c);
        EXPECT_EQ(shown.count({want.r, want.g, want.b}), 1u)
            << "tab " << 91 + t << " half at " << half_y << " lacks colour " << c;
      }
    }
  }
}

TEST(TabPictures, SelectedHalfDiffersFromNormalHalf) {
  for (int t = 0; t < 8; ++t) {
    const RgbImage tab = LoadBitmap("tab" + std::to_string(91 + t));
    EXPECT_GT(DifferingPixels(tab, 0, 0, tab, 0, 65, 60, 65), 60 * 65 / 2) << 91 + t;
  }
}

}  // namespace
