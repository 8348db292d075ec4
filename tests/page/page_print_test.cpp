// The print image: paper turned white, the page inside a black margin of 6 pixels, stretched
// into the rectangle it is given.
#include <gtest/gtest.h>

#include "page/load_pages.h"
#include "page/page_palette.h"
#include "shell/base/diagnostics.h"
#include "tests/page/page_file_builder.h"
#include "tests/page/scratch_directory.h"
#include "tests/page/surface.h"

using namespace page_file;

namespace {

const int PRINT_WIDTH = WIDTH + 12;
const int PRINT_HEIGHT = HEIGHT + 12;

// Paper, outline, a region of white paint and a region of colour 100, in quarters.
BYTE QuarterIndex(int x, int y) {
  if (x < WIDTH / 2) return y < HEIGHT / 2 ? BLANK_INDEX : OUTLINE_INDEX;
  return y < HEIGHT / 2 ? WHITE_INDEX : 100;
}

class PagePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartLog(), 1);
    page.InitPalette();
  }
  void LoadQuarters() {
    Bytes mono = MonoPageFile(WIDTH, HEIGHT, [](int, int) { return true; });
    WriteBytes("p.QL2", mono);
    ASSERT_EQ(page.LoadCOL("p.QL2"), 1);  // a converted page holds the program palette
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x)
        page.m_lpDib[(HEIGHT - 1 - y) * WIDTH + x] = QuarterIndex(x, y);
    }
  }
  BYTE PrintAt(int x, int y) { return page.m_lpDibPrint[(PRINT_HEIGHT - 1 - y) * PRINT_WIDTH + x]; }

  ScratchDirectory scratch;
  LoadPages page;
};

TEST_F(PagePrint, PrintImageHasWhitePaperInsideABlackMargin) {
  LoadQuarters();
  Surface printer(RGB(1, 2, 3));
  const RECT rcDraw = {0, 0, PRINT_WIDTH, PRINT_HEIGHT};
  ASSERT_EQ(page.PrintPicDibBottom(printer.dc(), rcDraw, rcDraw), 1);

  for (int y = 0; y < PRINT_HEIGHT; ++y) {
    for (int x = 0; x < PRINT_WIDTH; ++x) {
      const bool margin = x < 6 || y < 6 || x >= PRINT_WIDTH - 6 || y >= PRINT_HEIGHT - 6;
      BYTE expected = margin ? OUTLINE_INDEX : QuarterIndex(x - 6, y - 6);
      if (expected == BLANK_INDEX) expected = WHITE_INDEX;
      ASSERT_EQ(PrintAt(x, y), expected) << x << ", " << y;
    }
  }
  // The page itself keeps its paper.
  EXPECT_EQ(page.m_lpDib[(HEIGHT - 1) * WIDTH], BLANK_INDEX);

  const COLORREF white = RGB(255, 255, 255);
  const COLORREF colour100 =
      RGB(pagePalette[100].rgbRed, pagePalette[100].rgbGreen, pagePalette[100].rgbBlue);
  const struct {
    int x, y;
    COLORREF colour;
  } drawn[] = {{0, 0, RGB(0, 0, 0)}, {5, 300, RGB(0, 0, 0)}, {PRINT_WIDTH - 1, 599, RGB(0, 0, 0)},
               {6, 6, white},        {100, 100, white},      {100, 500, RGB(0, 0, 0)},
               {700, 100, white},    {700, 500, colour100},  {PRINT_WIDTH, 300, RGB(1, 2, 3)}};
  for (const auto& d : drawn)
    EXPECT_EQ(GetPixel(printer.dc(), d.x, d.y), d.colour) << d.x << ", " << d.y;

  std::vector<std::string> lines = LoggedMessages();
  auto first = std::find(lines.begin(), lines.end(), "rcDraw.left 0 top 0 right 856 bottom 600");
  ASSERT_NE(first, lines.end());
  std::vector<std::string> print(first, lines.end());
  ASSERT_EQ(print.size(), 8u);
  EXPECT_EQ(print[1], "rcDrawTop.left 0 top 0 right 856 bottom 600");
  EXPECT_EQ(print[2].rfind("LoadPages::PrintPicDibBottom : m_lpDibPrint ", 0), 0u);
  EXPECT_NE(print[2].find("  imageSize 513600  m_bmp.bmiHeader.biSizeImage 496272"),
            std::string::npos)
      << print[2];
  EXPECT_EQ(print[3], "LoadPages::PrintPicDibBottom : ZeroMemory");
  EXPECT_EQ(print[4], "LoadPages::PrintPicDibBottom : CONVERT GREY TO WHITE");
  EXPECT_EQ(print[5], "LoadPages::PrintPicDibBottom : COPY TO PRINTER DIB FOR BORDER");
  EXPECT_EQ(print[6], "LoadPages::PrintPicDibBottom : MODIFY BMP STRUCTURE");
  EXPECT_EQ(print[7],
            "LoadPages::PrintPicDibBottom : after StretchDIBits NO ERROR: LINES PRINTED: nError "
            "600 (lines) == biHeight 600 ; GDI_ERROR -1");
}

TEST_F(PagePrint, PrintingWithoutAPageGivesZero) {
  Surface printer(RGB(1, 2, 3));
  const RECT rcDraw = {0, 0, 100, 100};
  EXPECT_EQ(page.PrintPicDibBottom(printer.dc(), rcDraw, rcDraw), 0);
  EXPECT_EQ(LoggedMessages().back(), "LoadPages::PrintPicDibBottom : !m_lpDib : no bitmap loaded");
}

TEST_F(PagePrint, FailedStretchIsReportedAsAFailure) {
  LoadQuarters();
  const RECT rcDraw = {0, 0, PRINT_WIDTH, PRINT_HEIGHT};
  EXPECT_EQ(page.PrintPicDibBottom(nullptr, rcDraw, rcDraw), 0);
  const std::string last = LoggedMessages().back();
  EXPECT_EQ(last.rfind("LoadPages::PrintPicDibBottom :  ERROR3: StretchDIBits nError ", 0), 0u)
      << last;
  EXPECT_NE(last.find(" (lines) == biHeight 600 ; GDI_ERROR -1"), std::string::npos) << last;
}

}  // namespace
