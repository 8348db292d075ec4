// Display DCs: drawing lands on the screen at the DC's origin, only within its clip region, and
// marks the rows it reached as the screen's changes.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/display.h"
#include "platform/winapi.h"
#include "test_dib.h"

namespace {

uint32_t ScreenAt(int x, int y) { return gdi::ScreenPixels()[y * gdi::kScreenWidth + x]; }

// A display DC for a "window" at (100, 50) whose visible part is its rectangle
// (100, 50)-(140, 80) minus (120, 50)-(140, 60), as if a popup covered that corner.
struct WindowDC {
  WindowDC() {
    gdi::Region clip(RECT{100, 50, 140, 80});
    clip.Subtract(RECT{120, 50, 140, 60});
    dc = gdi::CreateDisplayDC(POINT{100, 50}, clip);
  }
  ~WindowDC() { gdi::DeleteDisplayDC(dc); }
  HDC dc;
};

bool InClip(int sx, int sy) {
  return sx >= 100 && sx < 140 && sy >= 50 && sy < 80 && !(sx >= 120 && sy < 60);
}

// Whether the screen was drawn on since the last call.
bool ScreenChanged() {
  int first = 0, last = 0;
  gdi::TakeScreenChangedRows(first, last);
  return first <= last;
}

TEST(DisplayDcDrawing, ScreenStartsBlackAndCountsChanges) {
  EXPECT_EQ(ScreenAt(0, 0), 0u);
  EXPECT_EQ(ScreenAt(1023, 767), 0u);
  ScreenChanged();
  WindowDC window;
  ASSERT_TRUE(gdi::IsDisplayDC(window.dc));
  gdi::FillSolid(window.dc, RECT{0, 0, 5, 5}, RGB(255, 0, 0));
  EXPECT_TRUE(ScreenChanged());
  EXPECT_EQ(ScreenAt(100, 50), 0xFF0000u);  // screen pixels are 0x00RRGGBB

  // Drawing wholly outside the clip region changes nothing.
  gdi::FillSolid(window.dc, RECT{25, 0, 35, 5}, RGB(0, 255, 0));
  EXPECT_FALSE(ScreenChanged());
  // Drawing on a memory DC does not count as a screen change.
  Canvas canvas(2, 2);
  SetPixel(canvas.dc(), 0, 0, RGB(1, 1, 1));
  EXPECT_FALSE(ScreenChanged());
}

// The rows drawn on are handed to the host once each: only the rows a drawing reached within the
// clip region, none when nothing was drawn since.
TEST(DisplayDcDrawing, RowsDrawnOnAreTakenOnce) {
  int first = 0, last = 0;
  gdi::TakeScreenChangedRows(first, last);
  WindowDC window;
  gdi::FillSolid(window.dc, RECT{0, 0, 40, 30}, RGB(255, 0, 0));  // rows 50..79
  gdi::FillSolid(window.dc, RECT{25, 0, 35, 5}, RGB(0, 255, 0));  // clipped away wholly
  SetPixel(window.dc, 3, 4, RGB(0, 0, 255));
  gdi::TakeScreenChangedRows(first, last);
  EXPECT_EQ(first, 50);
  EXPECT_EQ(last, 79);
  gdi::TakeScreenChangedRows(first, last);
  EXPECT_GT(first, last);
  // Of a drawing across the covered corner, only the rows below it.
  gdi::FillSolid(window.dc, RECT{20, 0, 40, 15}, RGB(0, 255, 0));
  SetPixel(window.dc, 0, 29, RGB(0, 0, 255));
  gdi::TakeScreenChangedRows(first, last);
  EXPECT_EQ(first, 60);
  EXPECT_EQ(last, 79);
  Canvas canvas(2, 2);
  SetPixel(canvas.dc(), 0, 0, RGB(1, 1, 1));
  gdi::TakeScreenChangedRows(first, last);
  EXPECT_GT(first, last);
}

TEST(DisplayDcDrawing, BitBltAndStretchDIBitsStayInTheClipRegion) {
  Canvas source(60, 60);
  source.Fill(RGB(0, 0, 255));
  WindowDC window;
  ASSERT_TRUE(BitBlt(window.dc, -10, -10, 60, 60, source.dc(), 0, 0, SRCCOPY));
  for (int sy = 40; sy < 90; ++sy) {
    for (int sx = 90; sx < 150; ++sx) {
      EXPECT_EQ(ScreenAt(sx, sy), InClip(sx, sy) ? 0x0000FFu : 0u) << sx << "," << sy;
    }
  }
  const TestDib dib = TestDib::Rgb(24, 2, 2, false, [](int, int) { return RGB(0, 255, 0); });
  EXPECT_EQ(StretchDIBits(window.dc, -10, -10, 60, 60, 0, 0, 2, 2, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  for (int sy = 40; sy < 90; ++sy) {
    for (int sx = 90; sx < 150; ++sx) {
      EXPECT_EQ(ScreenAt(sx, sy), InClip(sx, sy) ? 0x00FF00u : 0u) << sx << "," << sy;
    }
  }
}

TEST(DisplayDcDrawing, GetPixelOutsideTheClipIsInvalid) {
  WindowDC window;
  gdi::FillSolid(window.dc, RECT{0, 0, 40, 30}, RGB(7, 8, 9));
  EXPECT_EQ(GetPixel(window.dc, 0, 0), RGB(7, 8, 9));
  EXPECT_EQ(GetPixel(window.dc, 25, 5), CLR_INVALID);  // under the "popup"
  EXPECT_EQ(GetPixel(window.dc, 40, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(window.dc, 25, 5, RGB(1, 1, 1)), CLR_INVALID);
}

TEST(DisplayDcDrawing, ClipCanChangeAndTheScreenCanBeASource) {
  ScreenDC screen;
  gdi::FillSolid(screen.Get(), RECT{100, 50, 140, 80}, RGB(0, 0, 0));
  WindowDC window;
  gdi::SetDisplayDCClip(window.dc, gdi::Region(RECT{100, 50, 102, 52}));
  gdi::FillSolid(window.dc, RECT{0, 0, 40, 30}, RGB(255, 255, 255));
  EXPECT_EQ(ScreenAt(101, 51), 0xFFFFFFu);
  EXPECT_EQ(ScreenAt(102, 51), 0u);

  // Reading the screen back through a display DC.
  Canvas copy(4, 4);
  ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 4, 4, window.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(copy.dc(), 1, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(copy.dc(), 2, 1), RGB(0, 0, 0));
}

TEST(DisplayDcDrawing, DisplayDcsAreNotMemoryDcs) {
  WindowDC window;
  Canvas canvas(2, 2);
  HBITMAP loose = CreateCompatibleBitmap(window.dc, 2, 2);
  EXPECT_EQ(SelectObject(window.dc, loose), nullptr);
  EXPECT_TRUE(DeleteObject(loose));
  EXPECT_FALSE(DeleteDC(window.dc));  // released through the window manager only
  EXPECT_TRUE(gdi::IsDisplayDC(window.dc));
  EXPECT_FALSE(gdi::IsDisplayDC(canvas.dc()));
  EXPECT_EQ(GetDeviceCaps(window.dc, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(window.dc, VERTRES), 768);
  EXPECT_EQ(GetDeviceCaps(window.dc, LOGPIXELSX), 96);
}

}  // namespace
