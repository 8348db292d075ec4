// Each title strip, the English one and one for each language of po/, holds one lettered tile
// per page at rows 40n .. 40n + 39 and a bare tile 0.
#include <sstream>
#include <string>
#include <vector>

#include "tests/art/graphics/art_files.h"

namespace {

std::vector<std::string> Strips() {
  std::vector<std::string> strips = {"Titles"};
  std::istringstream codes(QUILLO_LANGUAGE_CODES);
  for (std::string code; codes >> code;) strips.push_back("Titles-" + code);
  return strips;
}

class TitleStrip : public testing::TestWithParam<std::string> {};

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

TEST_P(TitleStrip, TileZeroIsBareAndEveryPageTileIsLetteredDifferently) {
  const RgbImage titles = LoadBitmap(GetParam());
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
TEST_P(TitleStrip, EveryTileStartsExactlyAtItsRow) {
  const RgbImage titles = LoadBitmap(GetParam());
  for (int page = 1; page <= 50; ++page) {
    EXPECT_EQ(DifferingPixels(titles, 0, 40 * page, titles, 0, 0, 196, 4), 0) << page;
    EXPECT_EQ(DifferingPixels(titles, 0, 40 * page + 37, titles, 0, 37, 196, 3), 0) << page;
  }
}

// The lettering stays inside the label's middle in every language: nothing is cut off at its
// ends, however long a title.
TEST_P(TitleStrip, LetteringKeepsClearOfTheLabelsEnds) {
  const RgbImage titles = LoadBitmap(GetParam());
  const Rgb label = PixelAt(titles, kLeft, kTop);
  for (int page = 1; page <= 50; ++page) {
    for (int y = 40 * page + 12; y < 40 * page + 29; ++y) {
      for (int x : {7, 8, 187, 188}) {
        EXPECT_EQ(PixelAt(titles, x, y), label) << GetParam() << " page " << page << " x " << x;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleStrip, testing::ValuesIn(Strips()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
