// The title strip holds one lettered tile per page at rows 40n .. 40n + 39 and a bare tile 0.
#include "tests/art/graphics/art_files.h"

namespace {

// The middle of the label, where the lettering goes.
const int kLeft = 12, kTop = 8, kWidth = 172, kHeight = 24;

int LetteredPixels(const RgbImage& titles, int tile, Rgb label) {
  int count = 0;
  for (int y = kTop; y < kTop + kHeight; ++y) {
    for (int x = kLeft; x < kLeft + kWidth; ++x) {
      if (!(PixelAt(titles, x, 40 * tile + y) == label)) ++count;
    }
  }
  return count;
}

TEST(TitleStrip, TileZeroIsBareAndEveryPageTileIsLetteredDifferently) {
  const RgbImage titles = LoadBitmap("Titles");
  ASSERT_EQ(titles.width, 196);
  ASSERT_GE(titles.height, 40 * 51);
  const Rgb label = PixelAt(titles, kLeft, kTop);
  EXPECT_EQ(LetteredPixels(titles, 0, label), 0);
  for (int page = 1; page <= 50; ++page) {
    EXPECT_GT(LetteredPixels(titles, page, label), 400) << "page " << page;
    for (int other = 1; other < page; ++other) {
      EXPECT_GT(DifferingPixels(titles, 0, 40 * page, titles, 0, 40 * other, 196, 40), 100)
          << "pages " << other << " and " << page << " look alike";
    }
  }
}

// The label's top and bottom edges sit at the same rows in every tile, so a tile read from 40n
// is the whole label of page n.
TEST(TitleStrip, EveryTileStartsExactlyAtItsRow) {
  const RgbImage titles = LoadBitmap("Titles");
  for (int page = 1; page <= 50; ++page) {
    EXPECT_EQ(DifferingPixels(titles, 0, 40 * page, titles, 0, 0, 196, 4), 0) << page;
    EXPECT_EQ(DifferingPixels(titles, 0, 40 * page + 37, titles, 0, 37, 196, 3), 0) << page;
  }
}

}  // namespace
