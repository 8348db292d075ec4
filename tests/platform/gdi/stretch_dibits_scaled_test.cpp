// StretchDIBits with scaling: enlarging a bordered print image, whole-number enlargement, and
// shrinking by the DC's stretch mode.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/winapi.h"
#include "test_dib.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(90, 90, 90);
const std::vector<COLORREF> kTable = {kBlack,          kWhite,         RGB(255, 0, 0),
                                      RGB(0, 160, 0),  RGB(0, 0, 255), RGB(250, 200, 0),
                                      RGB(128, 0, 128)};

// An 856 x 600 print image: a black margin 6 pixels wide around white paper, a 40 x 40 block of
// its own colour in each inner corner (from the top left clockwise: 2, 3, 4, 5) and one in the
// centre (6).
int PrintImageIndex(int x, int y) {
  if (x < 6 || y < 6 || x >= 850 || y >= 594) return 0;
  const bool left = x < 46, right = x >= 810, top = y < 46, bottom = y >= 554;
  if (top && left) return 2;
  if (top && right) return 3;
  if (bottom && right) return 4;
  if (bottom && left) return 5;
  if (x >= 408 && x < 448 && y >= 280 && y < 320) return 6;
  return 1;
}

// Fills a DC's w x h with one colour by stretching a 1 x 1 DIB.
void Flood(HDC dc, int w, int h, COLORREF colour) {
  const TestDib dot = TestDib::Rgb(24, 1, 1, false, [&](int, int) { return colour; });
  StretchDIBits(dc, 0, 0, w, h, 0, 0, 1, 1, dot.Bits(), dot.Info(), DIB_RGB_COLORS, SRCCOPY);
}

TEST(StretchDIBitsScaled, PrintImageKeepsItsScaledMarginCornersAndCentre) {
  const int destX = 40, destY = 60, destW = 5110, destH = 3560;
  const TestDib image = TestDib::Indexed(8, 856, 600, false, kTable, PrintImageIndex);
  Canvas page(5200, 3700);
  Flood(page.dc(), 5200, 3700, kGrey);
  EXPECT_EQ(GetPixel(page.dc(), 5199, 3699), kGrey);

  ASSERT_EQ(StretchDIBits(page.dc(), destX, destY, destW, destH, 0, 0, 856, 600, image.Bits(),
                          image.Info(), DIB_RGB_COLORS, SRCCOPY),
            600);
  const auto at = [&](int x, int y) { return GetPixel(page.dc(), destX + x, destY + y); };

  // The margin is 6 x 5110 / 856 = 35.8 pixels across and 6 x 3560 / 600 = 35.6 down; a pixel of
  // tolerance either side for where the nearest source pixel changes.
  const int midY = destH / 2 + 300, midX = destW / 2 + 300;
  for (int x = 0; x < 35; ++x) EXPECT_EQ(at(x, midY), kBlack) << x;
  EXPECT_EQ(at(37, midY), kWhite);
  for (int x = destW - 35; x < destW; ++x) EXPECT_EQ(at(x, midY), kBlack) << x;
  EXPECT_EQ(at(destW - 38, midY), kWhite);
  for (int y = 0; y < 35; ++y) EXPECT_EQ(at(midX, y), kBlack) << y;
  EXPECT_EQ(at(midX, 37), kWhite);
  for (int y = destH - 35; y < destH; ++y) EXPECT_EQ(at(midX, y), kBlack) << y;
  EXPECT_EQ(at(midX, destH - 38), kWhite);

  // Corner blocks (source 6..46 scales to about 36..274 across, 36..273 down) and the centre.
  EXPECT_EQ(at(150, 150), kTable[2]);
  EXPECT_EQ(at(destW - 150, 150), kTable[3]);
  EXPECT_EQ(at(destW - 150, destH - 150), kTable[4]);
  EXPECT_EQ(at(150, destH - 150), kTable[5]);
  EXPECT_EQ(at(destW / 2, destH / 2), kTable[6]);

  // The image's own corners are margin; just outside the destination nothing changed.
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(destW - 1, destH - 1), kBlack);
  EXPECT_EQ(at(-1, 0), kGrey);
  EXPECT_EQ(at(0, -1), kGrey);
  EXPECT_EQ(at(destW, destH - 1), kGrey);
  EXPECT_EQ(at(destW - 1, destH), kGrey);
}

TEST(StretchDIBitsScaled, WholeNumberEnlargementRepeatsEveryPixel) {
  const TestDib dib =
      TestDib::Indexed(8, 4, 2, false, kTable, [](int x, int y) { return x + 3 * y; });
  Canvas canvas(12, 6);
  ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 12, 6, 0, 0, 4, 2, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(GetPixel(canvas.dc(), x, y), kTable[x / 3 + 3 * (y / 3)]) << x << "," << y;
    }
  }
}

// Windows counts ySrc from the bottom of the image for a top-down DIB as well, unless the copy
// is one to one from the origin.
TEST(StretchDIBitsScaled, TopDownDibCountsRowsFromTheBottomWhenStretched) {
  const TestDib dib = TestDib::Indexed(8, 4, 4, true, kTable, [](int x, int y) { return x + y; });
  Canvas canvas(4, 2);
  ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 4, 2, 0, 0, 2, 1, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            4);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kTable[3]);  // image row 3, column 0
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 1), kTable[4]);  // image row 3, column 1

  ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 1, 0, 2, 2, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            4);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kTable[3]);  // image (1, 2)
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kTable[5]);  // image (2, 3)
}

TEST(StretchDIBitsScaled, ShrinkingCombinesPixelsByTheStretchMode) {
  // One row white, black, white, white, shrunk to two pixels.
  const TestDib dib = TestDib::Rgb(
      24, 4, 1, false, [](int x, int) { return x == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
  Canvas canvas(2, 1);
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE);  // the default keeps black

  const auto shrink = [&] {
    StretchDIBits(canvas.dc(), 0, 0, 2, 1, 0, 0, 4, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                  SRCCOPY);
    return std::make_pair(GetPixel(canvas.dc(), 0, 0), GetPixel(canvas.dc(), 1, 0));
  };
  EXPECT_EQ(shrink(), std::make_pair(kBlack, kWhite));
  EXPECT_EQ(SetStretchBltMode(canvas.dc(), WHITEONBLACK), BLACKONWHITE);
  EXPECT_EQ(shrink(), std::make_pair(kWhite, kWhite));
  EXPECT_EQ(SetStretchBltMode(canvas.dc(), 0), 0);  // not a mode
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), WHITEONBLACK);
}

}  // namespace
