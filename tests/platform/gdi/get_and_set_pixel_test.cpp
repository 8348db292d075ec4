// GetPixel and SetPixel on colour and monochrome bitmaps.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/winapi.h"

namespace {

TEST(GetAndSetPixel, ReadsBackWhatWasSet) {
  Canvas canvas(5, 4);
  EXPECT_EQ(SetPixel(canvas.dc(), 4, 3, RGB(12, 34, 56)), RGB(12, 34, 56));
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 3), RGB(12, 34, 56));
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), RGB(0, 0, 0));
}

// Windows documents SetPixel's -1 outside the clipping region; Wine returns the colour instead.
TEST(GetAndSetPixel, GetPixelOutsideTheBitmapIsInvalid) {
  Canvas canvas(5, 4);
  for (POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{5, 0}, POINT{0, 4}}) {
    EXPECT_EQ(GetPixel(canvas.dc(), p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
    EXPECT_EQ(SetPixel(canvas.dc(), p.x, p.y, RGB(1, 2, 3)), CLR_INVALID) << p.x << "," << p.y;
  }
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(GetAndSetPixel, MonochromeBitmapHoldsOnlyBlackAndWhite) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(dc, 2, 1);
  HGDIOBJ previous = SelectObject(dc, mono);
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(dc, 1, 0, RGB(0, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
  SelectObject(dc, previous);
  DeleteObject(mono);
  DeleteDC(dc);
}

}  // namespace
