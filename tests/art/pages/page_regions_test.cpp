#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/pages/page_check.h"
#include "art/pages/regions.h"
#include "tests/art/pages/line_art_fixtures.h"

namespace pageart {
namespace {

std::vector<int> SortedSizes(const LineArt& art) {
  std::vector<int> sizes = FindRegions(art).size;
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

TEST(PageRegions, PaperTouchingOnlyAtACornerIsTwoRegions) {
  // A one-pixel diagonal stops a 4-connected fill; the pocket in the middle is its own region.
  const LineArt art = FromRows({
      "#......",
      ".#.....",
      "..#.#..",
      "...#.#.",
      "....#..",
  });
  EXPECT_EQ(SortedSizes(art), (std::vector<int>{1, 10, 17}));
}

TEST(PageRegions, LabelsFollowTheRegionsPixelByPixel) {
  const LineArt art = FromRows({
      "..#..",
      "..#..",
      "#####",
      ".....",
  });
  const Regions regions = FindRegions(art);
  ASSERT_EQ(regions.size.size(), 3u);
  const auto label = [&](int x, int y) { return regions.label[size_t(y) * art.width + x]; };
  EXPECT_EQ(label(2, 0), -1);
  EXPECT_EQ(label(0, 0), label(1, 1));
  EXPECT_NE(label(0, 0), label(4, 0));
  EXPECT_NE(label(0, 0), label(0, 3));
  EXPECT_EQ(regions.size[label(0, 3)], 5);
}

TEST(PageRegions, SmallRegionsBecomeOutlineAndLargerOnesStay) {
  LineArt art = FromRows({
      "#####......",
      "#..##......",
      "#####......",
      "#...#......",
      "#####......",
  });
  EXPECT_EQ(FillRegionsSmallerThan(&art, 3), 1);  // the 2-pixel pocket, not the 3-pixel one
  EXPECT_EQ(SortedSizes(art), (std::vector<int>{3, 30}));
}

// Bands of paper between two 4-pixel lines, each across the page; a band and a box of paper
// measure as many pixels wide as they are across, whether that count is odd or even.
TEST(PageRegions, ARegionIsAsWideAsTheLargestDiscInsideIt) {
  for (int across : {2, 7, 8, 9, 30}) {
    LineArt art(kPageWidth, kPageHeight);
    DrawBox(&art, 0, 100, kPageWidth, 104, 4);
    DrawBox(&art, 0, 104 + across, kPageWidth, 108 + across, 4);
    DrawBox(&art, 300, 300, 300 + 8 + 20, 300 + 8 + across, 4);
    const Regions regions = FindRegions(art);
    const std::vector<double> widths = RegionWidths(art, regions);
    const auto widthAt = [&](int x, int y) { return widths[regions.label[y * art.width + x]]; };
    EXPECT_DOUBLE_EQ(widthAt(400, 104), across) << "band " << across;
    EXPECT_DOUBLE_EQ(widthAt(304, 304), std::min(across, 20)) << "box 20 x " << across;
  }
}

TEST(PageRegions, ThePageEdgeBoundsARegionAsALineDoes) {
  LineArt art(kPageWidth, kPageHeight);
  DrawBox(&art, 5, 0, 9, kPageHeight, 4);  // 5 pixels of paper left of the line
  const Regions regions = FindRegions(art);
  EXPECT_DOUBLE_EQ(RegionWidths(art, regions)[regions.label[0]], 5);
}

TEST(PageRegions, OnlyRegionsBothNarrowAndSmallBecomeOutline) {
  LineArt art = GridPage(4, 3);
  DrawBox(&art, 20, 20, 48, 30, 4);    // 20 x 2 paper: narrow and small
  DrawBox(&art, 20, 60, 128, 70, 4);   // 100 x 2: narrow but not small
  DrawBox(&art, 20, 100, 32, 112, 4);  // 4 x 4: small but wide enough
  EXPECT_EQ(FillSlivers(&art, 4, 100), 1);
  EXPECT_TRUE(art.IsOutline(30, 24));
  EXPECT_FALSE(art.IsOutline(30, 64));
  EXPECT_FALSE(art.IsOutline(25, 105));
}

TEST(PageRegions, LineWidthIsMeasuredAcrossTheLineWhateverItsDirection) {
  LineArt art(kPageWidth, kPageHeight);
  DrawBox(&art, 100, 100, 700, 500, 4);
  for (int i = 0; i < 300; ++i) {  // a diagonal band 4 pixels thick across its direction
    for (int t = 0; t < 6; ++t) art.Set(150 + i + t, 150 + i, true);
  }
  EXPECT_NEAR(TypicalLineWidth(art), 4.0, 0.5);
}

TEST(PageCheck, RegionCountMustLieBetween12And150) {
  struct Case {
    int columns, rows;
    bool refused;
  };
  const Case cases[] = {{11, 1, true}, {4, 3, false}, {15, 10, false}, {1, 1, true}};
  for (const Case& c : cases) {
    const PageReport report = CheckPage(GridPage(c.columns, c.rows));
    EXPECT_EQ(report.regionCount, c.columns * c.rows);
    EXPECT_EQ(!report.faults.empty(), c.refused) << c.columns << " x " << c.rows;
  }
  LineArt crowded = GridPage(15, 10);
  DrawBox(&crowded, 10, 10, 40, 40, 4);  // region 151, inside the first cell
  EXPECT_EQ(CheckPage(crowded).regionCount, 151);
  EXPECT_FALSE(CheckPage(crowded).faults.empty());
}

TEST(PageCheck, ARegionUnder40PixelsIsRefusedAndNamedByItsPlace) {
  struct Case {
    int insideWidth, insideHeight;
    bool refused;
  };
  const Case cases[] = {{8, 5, false}, {13, 3, true}, {1, 1, true}};
  for (const Case& c : cases) {
    LineArt art = GridPage(4, 3);
    DrawBox(&art, 50, 60, 50 + c.insideWidth + 8, 60 + c.insideHeight + 8, 4);
    const PageReport report = CheckPage(art);
    EXPECT_EQ(report.smallestRegion, c.insideWidth * c.insideHeight);
    std::vector<std::string> tooSmall;  // these boxes are also too narrow, a fault of its own
    for (const std::string& fault : report.faults) {
      if (fault.find("(under 40)") != std::string::npos) tooSmall.push_back(fault);
    }
    ASSERT_EQ(tooSmall.size(), c.refused ? 1u : 0u) << c.insideWidth << " x " << c.insideHeight;
    if (c.refused) {
      EXPECT_NE(tooSmall[0].find("at (54, 64)"), std::string::npos) << tooSmall[0];
    }
  }
}

TEST(PageCheck, ARegionNarrowerThan8PixelsIsRefusedAndNamedByItsPlace) {
  struct Case {
    int across;
    bool refused;
  };
  const Case cases[] = {{6, true}, {7, true}, {8, false}};
  for (const Case& c : cases) {
    LineArt art = GridPage(4, 3);
    DrawBox(&art, 50, 60, 50 + 150 + 8, 60 + c.across + 8, 4);  // a strip 150 px long
    const PageReport report = CheckPage(art);
    EXPECT_DOUBLE_EQ(report.narrowestRegion, c.across);
    ASSERT_EQ(report.faults.size(), c.refused ? 1u : 0u) << c.across;
    if (c.refused) {
      EXPECT_NE(report.faults[0].find("at (54, 64)"), std::string::npos) << report.faults[0];
    }
  }
}

TEST(PageCheck, OnePixelLinesAreRefusedEachAndTheirTypicalWidthWarnedAbout) {
  LineArt art(kPageWidth, kPageHeight);
  for (int c = 1; c < 4; ++c) {
    for (int y = 0; y < kPageHeight; ++y) art.Set(c * 211, y, true);
  }
  for (int r = 1; r < 3; ++r) {
    for (int x = 0; x < kPageWidth; ++x) art.Set(x, r * 196, true);
  }
  const PageReport report = CheckPage(art);
  EXPECT_EQ(report.regionCount, 12);
  EXPECT_FALSE(report.faults.empty());
  for (const std::string& fault : report.faults) {
    EXPECT_NE(fault.find("stroke only"), std::string::npos) << fault;
  }
  EXPECT_EQ(report.warnings.size(), 1u);
  EXPECT_TRUE(CheckPage(GridPage(4, 3)).warnings.empty());
}

TEST(PageCheck, APageOfTheWrongSizeIsRefused) {
  EXPECT_FALSE(CheckPage(FromRows({"....", "####", "...."})).faults.empty());
}

}  // namespace
}  // namespace pageart
