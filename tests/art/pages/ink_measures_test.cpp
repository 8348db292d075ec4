#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "art/pages/ink.h"
#include "art/pages/page_check.h"
#include "line_art_fixtures.h"

namespace pageart {
namespace {

void FillBlock(LineArt* art, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) art->Set(x, y, true);
  }
}

TEST(InkMeasures, AStrokeUnderThreePixelsIsAHairlineWhateverItsDirection) {
  struct Case {
    int thickness;
    bool diagonal;
    bool hairline;
  };
  for (const Case& c : {Case{2, false, true}, Case{3, false, false}, Case{4, false, false},
                        Case{2, true, true}, Case{5, true, false}}) {
    LineArt art(200, 200);
    for (int i = 20; i < 180; ++i) {
      for (int t = 0; t < c.thickness; ++t) {
        if (c.diagonal) {
          art.Set(i + t, i, true);  // a band c.thickness pixels along each row
        } else {
          art.Set(i, 100 + t, true);
        }
      }
    }
    const InkMeasures ink = MeasureInk(art, 3, kSpeckPixels, kWidestStroke);
    // A diagonal band t pixels along a row is t / sqrt 2 across: 2 gives 1.4, 5 gives 3.5.
    EXPECT_EQ(!ink.hairlines.empty(), c.hairline) << c.thickness << (c.diagonal ? " diagonal" : "");
    EXPECT_TRUE(ink.solids.empty());
  }
}

TEST(InkMeasures, ReportsTheWidthOfAThinStrokeAndWhereItStarts) {
  LineArt art(200, 200);
  DrawBox(&art, 20, 20, 180, 180, 4);
  FillBlock(&art, 60, 100, 140, 102);  // a 2-pixel line inside the box
  const InkMeasures ink = MeasureInk(art, 3, kSpeckPixels, kWidestStroke);
  ASSERT_EQ(ink.hairlines.size(), 1u);
  EXPECT_EQ(ink.hairlines[0].x, 60);
  EXPECT_EQ(ink.hairlines[0].y, 100);
  EXPECT_DOUBLE_EQ(ink.hairlines[0].width, 2);
  EXPECT_DOUBLE_EQ(ink.thinnestStroke, 2);
}

TEST(InkMeasures, AStrokeThePagesEdgeCutsIsNotThinAndTheEdgeIsNoSolid) {
  LineArt art(200, 200);
  FillBlock(&art, 0, 0, 200, 2);   // the inner half of a line drawn along the top edge
  FillBlock(&art, 0, 50, 30, 54);  // a line running off the left edge
  const InkMeasures ink = MeasureInk(art, 3, kSpeckPixels, kWidestStroke);
  EXPECT_TRUE(ink.hairlines.empty());
  EXPECT_TRUE(ink.solids.empty());
}

TEST(InkMeasures, SpecksAlongASlantingEdgeAreNoHairline) {
  LineArt art(200, 200);
  DrawBox(&art, 20, 20, 180, 180, 4);
  art.Set(100, 24, true);  // one-pixel bumps on the inside of the top line
  art.Set(120, 24, true);
  art.Set(121, 24, true);
  const InkMeasures ink = MeasureInk(art, 3, kSpeckPixels, kWidestStroke);
  EXPECT_TRUE(ink.hairlines.empty());
  EXPECT_GE(ink.thinnestStroke, 3);
}

TEST(InkMeasures, FindsInkWiderThanAStrokeInBothDirections) {
  struct Case {
    int width, height;
    bool solid;
  };
  for (const Case& c : {Case{16, 16, true}, Case{12, 40, false}, Case{40, 12, false},
                        Case{13, 13, true}, Case{4, 4, false}}) {
    LineArt art(200, 200);
    DrawBox(&art, 20, 20, 180, 180, 4);
    FillBlock(&art, 80, 80, 80 + c.width, 80 + c.height);
    const InkMeasures ink = MeasureInk(art, 3, kSpeckPixels, kWidestStroke);
    ASSERT_EQ(ink.solids.size(), c.solid ? 1u : 0u) << c.width << " x " << c.height;
    if (!c.solid) continue;
    EXPECT_EQ(ink.solids[0].left, 80);
    EXPECT_EQ(ink.solids[0].top, 80);
    EXPECT_EQ(ink.solids[0].right, 80 + c.width - 1);
    EXPECT_EQ(ink.solids[0].bottom, 80 + c.height - 1);
  }
}

TEST(PageCheck, RefusesAHairlineAndASolidUnlessItIsListed) {
  LineArt art = GridPage(4, 4);
  FillBlock(&art, 300, 300, 320, 320);
  PageReport report = CheckPage(art);
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_NE(report.faults[0].find("solid ink (300, 300) to (319, 319)"), std::string::npos);
  EXPECT_EQ(report.solidCount, 1);

  report = CheckPage(art, {IntendedSolid{310, 310}});
  EXPECT_TRUE(report.faults.empty());
  EXPECT_TRUE(report.warnings.empty());
  report = CheckPage(art, {IntendedSolid{310, 310}, IntendedSolid{500, 100}});
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("no solid ink at the listed (500, 100)"), std::string::npos);

  FillBlock(&art, 100, 400, 160, 402);
  report = CheckPage(art, {IntendedSolid{310, 310}});
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_NE(report.faults[0].find("stroke only 2.0 px wide (under 3)"), std::string::npos);
}

TEST(PageCheck, TheListOfIntendedSolidsIsReadPerPageAndAMalformedLineRefused) {
  const std::string path = testing::TempDir() + "intended_solids_test.txt";
  std::ofstream(path) << "# page x y what\np0023 119 316 knot\n\np0036 1 2 knot # note\n"
                      << "p0023 7 8\n";
  std::vector<IntendedSolid> solids;
  std::string error;
  ASSERT_TRUE(ReadIntendedSolids(path, "p0023", &solids, &error)) << error;
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0].x, 119);
  EXPECT_EQ(solids[1].y, 8);
  std::ofstream(path) << "p0023 119 knot\n";
  solids.clear();
  EXPECT_FALSE(ReadIntendedSolids(path, "p0023", &solids, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_FALSE(ReadIntendedSolids(path + ".missing", "p0023", &solids, &error));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace pageart
