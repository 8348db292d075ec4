#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "art/pages/line_art.h"
#include "art/pages/rasterise.h"
#include "art/pages/regions.h"

namespace pageart {
namespace {

// A file of this process's own in the temporary folder, as other runs of the tests may be
// writing theirs beside it; each case removes what it wrote.
std::string TempPath(const std::string& name) {
  return testing::TempDir() + "page_rasteriser_" + std::to_string(getpid()) + "_" + name;
}

std::string WriteSvg(const std::string& name, const std::string& body,
                     const std::string& size = "width=\"844\" height=\"588\"") {
  const std::string path = TempPath(name);
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << size << ">"
                      << "<g stroke=\"#000\" stroke-width=\"4\" stroke-linejoin=\"round\" "
                      << "stroke-linecap=\"round\" fill=\"#fff\">" << body << "</g></svg>";
  return path;
}

LineArt Rasterise(const std::string& path) {
  LineArt art;
  std::string error;
  EXPECT_TRUE(RasteriseSvg(path, &art, &error)) << error;
  std::remove(path.c_str());
  return art;
}

int OutlineRun(const LineArt& art, int x, int y, int dx, int dy, int length) {
  int count = 0;
  for (int i = 0; i < length; ++i) count += art.IsOutline(x + i * dx, y + i * dy);
  return count;
}

TEST(PageRasteriser, FourPixelLinesStayThreeToFivePixelsWideAtAnyOffset) {
  const LineArt art = Rasterise(WriteSvg(
      "offsets.svg",
      "<path fill=\"none\" d=\"M20 100 H820 M20 200.5 H820 M20 300.3 H820 M20 400.75 H820\"/>"
      "<path fill=\"none\" d=\"M100.5 450 V580 M200.25 450 V580 M300 450 V580\"/>"));
  for (int y : {100, 200, 300, 400}) {
    const int width = OutlineRun(art, 420, y - 10, 0, 1, 20);
    EXPECT_GE(width, 3) << "line at y " << y;
    EXPECT_LE(width, 5) << "line at y " << y;
  }
  for (int x : {100, 200, 300}) {
    const int width = OutlineRun(art, x - 10, 520, 1, 0, 20);
    EXPECT_GE(width, 3) << "line at x " << x;
    EXPECT_LE(width, 5) << "line at x " << x;
  }
}

TEST(PageRasteriser, CirclesAndSlantedLinesKeepTheirWidthAndLeaveNoSpeckle) {
  const LineArt art = Rasterise(WriteSvg(
      "shapes.svg",
      "<circle cx=\"200\" cy=\"200\" r=\"120\"/><ellipse cx=\"600\" cy=\"300\" rx=\"180\" "
      "ry=\"90\"/>"
      "<path fill=\"none\" d=\"M40 560 L800 420 M60 20 L300 500\"/>"
      // a circle nearly touching the one around it leaves anti-aliased pockets beside the touch
      "<circle cx=\"400\" cy=\"460\" r=\"40\"/><circle cx=\"400\" cy=\"472\" r=\"26\"/>"
      "<circle cx=\"520\" cy=\"460\" r=\"40\"/><circle cx=\"520\" cy=\"473\" r=\"26\"/>"));
  const double width = TypicalLineWidth(art);
  EXPECT_GE(width, 3.0);
  EXPECT_LE(width, 5.0);
  const Regions regions = FindRegions(art);
  for (int size : regions.size) EXPECT_GE(size, kSpecklePixels);
}

TEST(PageRasteriser, WhiteFillHidesTheLinesBehindIt) {
  const LineArt art =
      Rasterise(WriteSvg("painter.svg",
                         "<rect x=\"100\" y=\"100\" width=\"300\" height=\"200\"/>"
                         "<rect x=\"200\" y=\"150\" width=\"300\" height=\"200\"/>"));
  EXPECT_FALSE(art.IsOutline(400, 250));  // edges of the first rectangle, covered by the second
  EXPECT_FALSE(art.IsOutline(300, 300));
  EXPECT_TRUE(art.IsOutline(400, 120));
  EXPECT_EQ(FindRegions(art).size.size(), 3u);
}

TEST(PageRasteriser, AShortSliverBetweenTwoShapesBecomesLineAndALongOneStaysPaper) {
  // Two boxes, each split in two by bars that leave 2 pixels of paper between them: 60 pixels
  // long in the first box, 400 in the second.
  const LineArt art =
      Rasterise(WriteSvg("slivers.svg",
                         "<rect x=\"100\" y=\"100\" width=\"60\" height=\"46\"/>"
                         "<rect x=\"300\" y=\"100\" width=\"400\" height=\"46\"/>"
                         "<rect x=\"100\" y=\"100\" width=\"60\" height=\"20\"/>"
                         "<rect x=\"100\" y=\"126\" width=\"60\" height=\"20\"/>"
                         "<rect x=\"300\" y=\"100\" width=\"400\" height=\"20\"/>"
                         "<rect x=\"300\" y=\"126\" width=\"400\" height=\"20\"/>"));
  EXPECT_EQ(OutlineRun(art, 130, 118, 0, 1, 10), 10);
  EXPECT_LT(OutlineRun(art, 500, 118, 0, 1, 10), 10);
}

TEST(PageRasteriser, RefusesACanvasOfAnotherSizeAndAFileThatIsNotSvg) {
  LineArt art;
  std::string error;
  const std::string small = WriteSvg("small.svg", "", "width=\"800\" height=\"600\"");
  EXPECT_FALSE(RasteriseSvg(small, &art, &error));
  std::remove(small.c_str());
  EXPECT_NE(error.find("844"), std::string::npos) << error;
  const std::string notSvg = TempPath("not.svg");
  std::ofstream(notSvg) << "not a drawing";
  error.clear();
  EXPECT_FALSE(RasteriseSvg(notSvg, &art, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_NE(std::system((std::string(RASTERISE_PAGE) + " " + notSvg + " " + TempPath("not.QL2") +
                         " 2>/dev/null")
                            .c_str()),
            0);
  std::remove(notSvg.c_str());
  std::remove(TempPath("not.QL2").c_str());
}

TEST(PageRasteriser, TheToolWritesTheSameBytesEveryTime) {
  const std::string svg = std::string(PAGE_SOURCE_DIR) + "/p0001.svg";
  std::vector<uint8_t> runs[2];
  for (int run = 0; run < 2; ++run) {
    const std::string out = TempPath("run" + std::to_string(run) + ".QL2");
    ASSERT_EQ(
        std::system((std::string(RASTERISE_PAGE) + " " + svg + " " + out + " >/dev/null").c_str()),
        0);
    const bool read = ReadFileBytes(out, &runs[run]);
    std::remove(out.c_str());
    ASSERT_TRUE(read);
  }
  EXPECT_EQ(runs[0], runs[1]);
  std::vector<uint8_t> built;
  ASSERT_TRUE(ReadFileBytes(std::string(PAGE_DIR) + "/p0001.QL2", &built));
  EXPECT_EQ(runs[0], built);
}

}  // namespace
}  // namespace pageart
