// BitBlt SRCCOPY: what it copies, where it clips, and colour to monochrome and back.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/winapi.h"

namespace {

COLORREF Pattern(int x, int y) { return RGB(x * 10, y * 10, (x + y) % 256); }

void Paint(HDC dc, int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixel(dc, x, y, Pattern(x, y));
  }
}

TEST(BitBltCopyAndClipping, CopiesTheRectangleToItsPlace) {
  Canvas source(8, 8);
  Paint(source.dc(), 8, 8);
  Canvas target(10, 10);
  target.Fill(RGB(1, 1, 1));

  ASSERT_TRUE(BitBlt(target.dc(), 5, 4, 3, 2, source.dc(), 2, 1, SRCCOPY));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 5 && x < 8 && y >= 4 && y < 6;
      EXPECT_EQ(GetPixel(target.dc(), x, y), inside ? Pattern(x - 3, y - 3) : RGB(1, 1, 1))
          << x << "," << y;
    }
  }
}

TEST(BitBltCopyAndClipping, BitBltClipsToBothRastersAndTheClipRegion) {
  Canvas source(4, 4);
  Paint(source.dc(), 4, 4);
  Canvas target(6, 6);
  target.Fill(RGB(1, 1, 1));

  // The source rectangle starts at (-2, -1) of a 4 x 4 source and ends past the target's right
  // edge: only what lies within both rasters is copied, and the rest stays as it was.
  ASSERT_TRUE(BitBlt(target.dc(), 1, 1, 8, 8, source.dc(), -2, -1, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const int sx = x - 3, sy = y - 2;
      const bool copied = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
      EXPECT_EQ(GetPixel(target.dc(), x, y), copied ? Pattern(sx, sy) : RGB(1, 1, 1))
          << x << "," << y;
    }
  }
  // Wholly outside either raster: nothing happens, and that is no failure.
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 2, 2, source.dc(), 10, 10, SRCCOPY));
  EXPECT_TRUE(BitBlt(target.dc(), -5, 0, 2, 2, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(target.dc(), 0, 0), RGB(1, 1, 1));
}

// Within one bitmap the copy reads the source as it was before, in either direction.
TEST(BitBltCopyAndClipping, OverlappingCopyWithinOneBitmap) {
  Canvas canvas(8, 8);
  Paint(canvas.dc(), 8, 8);
  ASSERT_TRUE(BitBlt(canvas.dc(), 2, 3, 5, 5, canvas.dc(), 0, 0, SRCCOPY));
  for (int y = 3; y < 8; ++y) {
    for (int x = 2; x < 7; ++x) EXPECT_EQ(GetPixel(canvas.dc(), x, y), Pattern(x - 2, y - 3));
  }
  Paint(canvas.dc(), 8, 8);
  ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 6, 6, canvas.dc(), 2, 1, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(canvas.dc(), x, y), Pattern(x + 2, y + 1));
  }
}

TEST(BitBltCopyAndClipping, BlitBetweenColourAndMonochrome) {
  Canvas colour(3, 1);
  SetPixel(colour.dc(), 0, 0, RGB(200, 100, 50));
  SetPixel(colour.dc(), 1, 0, RGB(255, 255, 255));
  SetPixel(colour.dc(), 2, 0, RGB(10, 20, 30));

  HDC monoDc = CreateCompatibleDC(colour.dc());
  HBITMAP mono = CreateCompatibleBitmap(monoDc, 3, 1);  // monochrome, see the format test
  HGDIOBJ previous = SelectObject(monoDc, mono);

  // Into monochrome: the source DC's background colour becomes white, all else black.
  SetBkColor(colour.dc(), RGB(200, 100, 50));
  ASSERT_TRUE(BitBlt(monoDc, 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(monoDc, 2, 0), RGB(0, 0, 0));

  // Out of monochrome: white becomes the target's background colour, black its text colour.
  SetBkColor(colour.dc(), RGB(0, 0, 255));
  SetTextColor(colour.dc(), RGB(0, 255, 0));
  ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 3, 1, monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(colour.dc(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(colour.dc(), 1, 0), RGB(0, 255, 0));

  SelectObject(monoDc, previous);
  DeleteObject(mono);
  DeleteDC(monoDc);
}

TEST(BitBltCopyAndClipping, RefusesMissingDCs) {
  Canvas a(2, 2);
  Canvas b(2, 2);
  EXPECT_FALSE(BitBlt(a.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, b.dc(), 0, 0, SRCCOPY));
}

}  // namespace
