// Display DCs: drawing lands on the screen at the DC's origin, only within its clip region, and
// marks the rectangles it reached as the screen's changes.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/display.h"
#include "platform/host/display.h"
#include "platform/winapi.h"
#include "test_dib.h"

namespace {

uint32_t ScreenAt(int x, int y) { return gdi::ScreenPixels()[y * host::kDisplayWidth + x]; }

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
bool ScreenChanged() { return !gdi::TakeScreenChanges().empty(); }

bool Covers(const std::vector<RECT>& rects, int sx, int sy) {
  for (const RECT& r : rects) {
    if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) return true;
  }
  return false;
}

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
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

// The rectangles drawn on are handed to the host once each: a pixel as itself, drawings far
// apart apart, and of a drawing only what lies within the clip region.
TEST(DisplayDcDrawing, ChangedRectanglesAreTakenOnce) {
  gdi::TakeScreenChanges();
  WindowDC window;
  SetPixel(window.dc, 3, 4, RGB(0, 0, 255));
  std::vector<RECT> taken = gdi::TakeScreenChanges();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(Equal(taken[0], RECT{103, 54, 104, 55}));
  EXPECT_TRUE(gdi::TakeScreenChanges().empty());

  ScreenDC screen;
  SetPixel(screen.Get(), 0, 0, RGB(1, 2, 3));
  gdi::FillSolid(screen.Get(), RECT{900, 700, 910, 702}, RGB(1, 2, 3));
  taken = gdi::TakeScreenChanges();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_TRUE(Equal(taken[0], RECT{0, 0, 1, 1}));
  EXPECT_TRUE(Equal(taken[1], RECT{900, 700, 910, 702}));

  // Across the covered corner and beyond the window: every pixel drawn, none outside the part of
  // the drawing within the window.
  gdi::FillSolid(window.dc, RECT{10, -5, 60, 15}, RGB(0, 255, 0));  // reaches screen (110, 60)
  taken = gdi::TakeScreenChanges();
  ASSERT_FALSE(taken.empty());
  for (int sy = 40; sy < 90; ++sy) {
    for (int sx = 90; sx < 170; ++sx) {
      if (sx >= 110 && sy < 65 && InClip(sx, sy))
        EXPECT_TRUE(Covers(taken, sx, sy)) << sx << "," << sy;
      if (sx < 110 || sx >= 140 || sy < 50 || sy >= 65)
        EXPECT_FALSE(Covers(taken, sx, sy)) << sx << "," << sy;
    }
  }
  Canvas canvas(2, 2);
  SetPixel(canvas.dc(), 0, 0, RGB(1, 1, 1));
  EXPECT_TRUE(gdi::TakeScreenChanges().empty());
}

// A DIB drawn again where the screen shows it counts only the pixels whose bytes changed; once
// something else drew over it, or its colour table changed, it counts whole again.
TEST(DisplayDcDrawing, ADibDrawnAgainCountsOnlyWhatChanged) {
  ScreenDC screen;
  const std::vector<COLORREF> table = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 0, 0)};
  TestDib dib =
      TestDib::Indexed(8, 300, 200, false, table, [](int x, int) { return x == 0 ? 2 : 0; });
  const auto draw = [&] {
    EXPECT_EQ(StretchDIBits(screen.Get(), 50, 40, 300, 200, 0, 0, 300, 200, dib.Bits(), dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              200);
    return gdi::TakeScreenChanges();
  };
  gdi::TakeScreenChanges();
  std::vector<RECT> taken = draw();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(Equal(taken[0], RECT{50, 40, 350, 240}));
  EXPECT_TRUE(draw().empty()) << "drawn again unchanged";

  dib.Row(10)[20] = 1;
  dib.Row(150)[250] = 1;
  dib.Row(150)[260] = 1;  // near the one before: one run
  taken = draw();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_TRUE(Equal(taken[0], RECT{70, 50, 71, 51}));
  EXPECT_TRUE(Equal(taken[1], RECT{300, 190, 311, 191}));
  EXPECT_EQ(ScreenAt(70, 50), 0xC80000u);
  EXPECT_EQ(ScreenAt(300, 190), 0xC80000u);
  EXPECT_EQ(ScreenAt(305, 190), 0xFFFFFFu);
  EXPECT_EQ(ScreenAt(50, 100), 0u);

  // Something else draws over part of it: the next drawing of the DIB is whole and right.
  gdi::FillSolid(screen.Get(), RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  gdi::TakeScreenChanges();
  taken = draw();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(Equal(taken[0], RECT{50, 40, 350, 240}));
  EXPECT_EQ(ScreenAt(60, 60), 0xFFFFFFu);
  EXPECT_EQ(ScreenAt(70, 50), 0xC80000u);

  // A new colour table draws it whole in the new colours.
  const std::vector<COLORREF> other = {RGB(0, 255, 0), RGB(200, 0, 0), RGB(0, 0, 0)};
  TestDib green =
      TestDib::Indexed(8, 300, 200, false, other, [](int x, int) { return x == 0 ? 2 : 0; });
  green.Row(10)[20] = 1;
  green.Row(150)[250] = 1;
  green.Row(150)[260] = 1;
  EXPECT_EQ(StretchDIBits(screen.Get(), 50, 40, 300, 200, 0, 0, 300, 200, green.Bits(),
                          green.Info(), DIB_RGB_COLORS, SRCCOPY),
            200);
  taken = gdi::TakeScreenChanges();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(Equal(taken[0], RECT{50, 40, 350, 240}));
  EXPECT_EQ(ScreenAt(60, 60), 0x00FF00u);

  // Another picture in the same place, differing in many runs along each row, shows whole.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) green.Row(y)[x] = static_cast<uint8_t>((x * 7 + y) % 11 < 4);
  }
  EXPECT_EQ(StretchDIBits(screen.Get(), 50, 40, 300, 200, 0, 0, 300, 200, green.Bits(),
                          green.Info(), DIB_RGB_COLORS, SRCCOPY),
            200);
  taken = gdi::TakeScreenChanges();
  int wrong = 0, uncovered = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      const bool red = (x * 7 + y) % 11 < 4;
      wrong += ScreenAt(50 + x, 40 + y) != (red ? 0xC80000u : 0x00FF00u);
      uncovered += red && !Covers(taken, 50 + x, 40 + y);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(uncovered, 0);
}

// Each changed byte is found where it is, at every place in a row (within a word, a block of
// words, the row's tail) and in either order of the DIB's rows.
TEST(DisplayDcDrawing, ADibDrawnAgainFindsEveryChangedByteInEitherRowOrder) {
  ScreenDC screen;
  const std::vector<COLORREF> table = {RGB(255, 255, 255), RGB(200, 0, 0)};
  for (const bool topDown : {false, true}) {
    TestDib dib = TestDib::Indexed(8, 45, 3, topDown, table, [](int, int) { return 0; });
    const auto draw = [&] {
      EXPECT_EQ(StretchDIBits(screen.Get(), 50, 40, 45, 3, 0, 0, 45, 3, dib.Bits(), dib.Info(),
                              DIB_RGB_COLORS, SRCCOPY),
                3);
      return gdi::TakeScreenChanges();
    };
    gdi::FillSolid(screen.Get(), RECT{0, 0, 200, 200}, RGB(0, 0, 255));
    draw();
    for (int x = 0; x < 45; ++x) {
      for (const int index : {1, 0}) {
        dib.Row(1)[x] = static_cast<uint8_t>(index);
        const std::vector<RECT> taken = draw();
        ASSERT_EQ(taken.size(), 1u) << "top-down " << topDown << ", column " << x;
        EXPECT_TRUE(Equal(taken[0], RECT{50 + x, 41, 51 + x, 42})) << x;
        EXPECT_EQ(ScreenAt(50 + x, 41), index == 1 ? 0xC80000u : 0xFFFFFFu) << x;
      }
    }
  }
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
