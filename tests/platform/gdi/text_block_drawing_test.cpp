// DrawTextBlock: anti-aliased DejaVu Sans, wrapped to the rectangle and centred in it, drawn
// without a display.
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas.h"
#include "platform/gdi/display.h"
#include "platform/winapi.h"

namespace {

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // bounds of inked pixels
  int partial = 0;                                             // pixels neither paper nor ink
  bool Any() const { return right >= 0; }
};

// Scans a white canvas for pixels the black text touched.
Ink FindInk(HDC dc, int width, int height) {
  Ink ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c == RGB(255, 255, 255)) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      if (c != RGB(0, 0, 0)) ++ink.partial;
    }
  }
  return ink;
}

TEST(TextBlockDrawing, DrawsAntiAliasedTextCentredInTheRectangle) {
  Canvas canvas(300, 80);
  gdi::FillSolid(canvas.dc(), RECT{0, 0, 300, 80}, RGB(255, 255, 255));
  gdi::DrawTextBlock(canvas.dc(), RECT{0, 0, 300, 80}, "Quillo", 24, false, RGB(0, 0, 0));
  const Ink ink = FindInk(canvas.dc(), 300, 80);
  ASSERT_TRUE(ink.Any());
  EXPECT_GT(ink.partial, 0);  // anti-aliased edges
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 6);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40, 8);
  EXPECT_LT(ink.right - ink.left, 150);
}

TEST(TextBlockDrawing, WrapsToTheWidthAndStaysInsideTheRectangle) {
  const char* text = "one two three four five";
  const SIZE line = gdi::MeasureTextBlock(text, 20, false, 0);
  const SIZE wrapped = gdi::MeasureTextBlock(text, 20, false, 90);
  EXPECT_GT(line.cx, 90);
  EXPECT_LE(wrapped.cx, 90);
  EXPECT_GE(wrapped.cy, 3 * line.cy);

  Canvas canvas(200, 200);
  gdi::FillSolid(canvas.dc(), RECT{0, 0, 200, 200}, RGB(255, 255, 255));
  gdi::DrawTextBlock(canvas.dc(), RECT{50, 20, 140, 180}, text, 20, false, RGB(0, 0, 0));
  const Ink ink = FindInk(canvas.dc(), 200, 200);
  ASSERT_TRUE(ink.Any());
  EXPECT_GE(ink.left, 50);
  EXPECT_LT(ink.right, 140);
  EXPECT_GE(ink.top, 20);
  EXPECT_LT(ink.bottom, 180);
  EXPECT_GT(ink.bottom - ink.top, 2 * line.cy);
}

TEST(TextBlockDrawing, BoldIsWiderAndEmptyTextDrawsNothing) {
  EXPECT_GT(gdi::MeasureTextBlock("Print", 30, true, 0).cx,
            gdi::MeasureTextBlock("Print", 30, false, 0).cx);
  const SIZE none = gdi::MeasureTextBlock("", 30, false, 0);
  EXPECT_EQ(none.cx, 0);
  Canvas canvas(20, 20);
  gdi::FillSolid(canvas.dc(), RECT{0, 0, 20, 20}, RGB(255, 255, 255));
  gdi::DrawTextBlock(canvas.dc(), RECT{0, 0, 20, 20}, "", 12, false, RGB(0, 0, 0));
  EXPECT_FALSE(FindInk(canvas.dc(), 20, 20).Any());
}

}  // namespace
