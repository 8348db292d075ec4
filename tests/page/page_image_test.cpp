// The page image: its palette, drawing it at its place on the screen, and the click hit test.
#include <gtest/gtest.h>

#include "page/load_pages.h"
#include "page/page_palette.h"
#include "shell/base/diagnostics.h"
#include "tests/page/page_file_builder.h"
#include "tests/page/scratch_directory.h"
#include "tests/page/surface.h"

using namespace page_file;

namespace {

COLORREF Hex(unsigned rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

COLORREF PaletteColour(int index) {
  return RGB(pagePalette[index].rgbRed, pagePalette[index].rgbGreen, pagePalette[index].rgbBlue);
}

TEST(PagePalette, HoldsTheBuiltInColoursThenBlackAndWhite) {
  LoadPages page;
  ASSERT_EQ(page.InitPalette(), 1);
  const struct {
    int index;
    unsigned rgb;
  } known[] = {{0, 0x000000},   {1, 0x191919},   {29, 0x202022},  {56, 0xFFFFFF},
               {85, 0x000000},  {117, 0xFF0000}, {224, 0xFFFDD0}, {225, 0xEFEFEF},
               {226, 0x000000}, {254, 0x000000}, {255, 0xFFFFFF}};
  for (const auto& colour : known)
    EXPECT_EQ(PaletteColour(colour.index), Hex(colour.rgb)) << colour.index;
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& entry = page.m_bmp.bmiColors[i];
    ASSERT_EQ(RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue), PaletteColour(i)) << i;
  }
  EXPECT_EQ(page.m_bmp.bmiHeader.biWidth, 0);
}

TEST(PageImage, GetLoadPagesGivesTheOneInstance) { EXPECT_EQ(&GetLoadPages(), &GetLoadPages()); }

TEST(PageImage, DrawingWithoutAPageLeavesTheSurfaceAlone) {
  LoadPages page;
  page.InitPalette();
  Surface surface(RGB(1, 2, 3));
  EXPECT_EQ(page.DrawPicDib(surface.dc()), 0);
  EXPECT_EQ(GetPixel(surface.dc(), 90, 90), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(surface.dc(), 500, 400), RGB(1, 2, 3));
}

TEST(PageImage, PageCoversExactlyItsRectangleOneToOne) {
  ScratchDirectory scratch;
  LoadPages page;
  page.InitPalette();
  // Index 10 in the top left corner, 20 in the bottom right, 30 elsewhere.
  Bytes pixels = PagePixels(WIDTH, HEIGHT, [](int x, int y) {
    return x == 0 && y == 0 ? 10 : x == WIDTH - 1 && y == HEIGHT - 1 ? 20 : 30;
  });
  WriteBytes("p.QL2", IndexPageFile(WIDTH, HEIGHT, pixels));
  ASSERT_EQ(page.LoadCOL("p.QL2"), 1);
  auto tableColour = [](int i) { return RGB(TableRed(i), TableGreen(i), TableBlue(i)); };

  Surface surface(RGB(1, 2, 3));
  ASSERT_EQ(page.DrawPicDib(surface.dc()), 1);
  EXPECT_EQ(GetPixel(surface.dc(), 90, 90), tableColour(10));
  EXPECT_EQ(GetPixel(surface.dc(), 933, 677), tableColour(20));
  EXPECT_EQ(GetPixel(surface.dc(), 91, 90), tableColour(30));
  EXPECT_EQ(GetPixel(surface.dc(), 932, 677), tableColour(30));
  for (POINT outside : {POINT{89, 90}, POINT{90, 89}, POINT{934, 677}, POINT{933, 678}}) {
    EXPECT_EQ(GetPixel(surface.dc(), outside.x, outside.y), RGB(1, 2, 3))
        << outside.x << ", " << outside.y;
  }
}

// The colour table always has 256 entries: a page whose biClrUsed says fewer is still drawn with
// all of them.
TEST(PageImage, PageIsDrawnWithItsWholeTableWhateverItsClrUsed) {
  ScratchDirectory scratch;
  LoadPages page;
  page.InitPalette();
  Bytes pixels = PagePixels(WIDTH, HEIGHT, [](int x, int) { return x < WIDTH / 2 ? 1 : 255; });
  for (DWORD clrUsed : {1u, 2u, 16u, 255u}) {
    SCOPED_TRACE(clrUsed);
    Bytes file = IndexPageFile(WIDTH, HEIGHT, pixels);
    Set32(file, BI_CLR_USED, clrUsed);
    WriteBytes("p.QL2", file);
    ASSERT_EQ(page.LoadCOL("p.QL2"), 1);
    Surface surface(RGB(1, 2, 3));
    ASSERT_EQ(page.DrawPicDib(surface.dc()), 1);
    EXPECT_EQ(GetPixel(surface.dc(), 90, 90), RGB(TableRed(1), TableGreen(1), TableBlue(1)));
    EXPECT_EQ(GetPixel(surface.dc(), 933, 677),
              RGB(TableRed(255), TableGreen(255), TableBlue(255)));
  }
}

TEST(PageImage, HitTestAcceptsOnlyFillablePixelsOnThePage) {
  ScratchDirectory scratch;
  ASSERT_EQ(StartLog(), 1);
  LoadPages page;
  EXPECT_EQ(page.IsPointOnDIBFillLocation(0, 0, 29), 0);  // no page yet

  Bytes pixels = PagePixels(WIDTH, HEIGHT, [](int x, int y) {
    return x == 10 && y == 20 ? OUTLINE_INDEX : x == 30 && y == 40 ? 29 : BLANK_INDEX;
  });
  WriteBytes("p.QL2", IndexPageFile(WIDTH, HEIGHT, pixels));
  ASSERT_EQ(page.LoadCOL("p.QL2"), 1);
  const struct {
    int x, y, colour, result;
  } cases[] = {
      {0, 0, 29, 1},    {843, 587, 29, 1}, {30, 40, 30, 1},   {10, 20, 29, 0},   {30, 40, 29, 0},
      {-1, 200, 29, 0}, {200, -1, 29, 0},  {844, 200, 29, 0}, {200, 588, 29, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " colour " << c.colour);
    const size_t linesBefore = LoggedMessages().size();
    EXPECT_EQ(page.IsPointOnDIBFillLocation(c.x, c.y, c.colour), c.result);
    std::vector<std::string> lines = LoggedMessages();
    if (c.result == 1) {
      EXPECT_EQ(lines.size(), linesBefore);
    } else {
      ASSERT_EQ(lines.size(), linesBefore + 1);
      EXPECT_EQ(lines.back(), "LoadPages::IsPointOnDIBFillLocation NOT x " + std::to_string(c.x) +
                                  " y " + std::to_string(c.y));
    }
  }
}

}  // namespace
