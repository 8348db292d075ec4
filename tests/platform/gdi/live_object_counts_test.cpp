// The platform's live counts of DCs, bitmaps and brushes: what a long run must keep steady.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/object_count.h"
#include "platform/winapi.h"

namespace {

void ExpectCounts(int dcs, int bitmaps, int brushes) {
  const gdi::ObjectCounts counts = gdi::LiveObjectCounts();
  EXPECT_EQ(counts.deviceContexts, dcs);
  EXPECT_EQ(counts.bitmaps, bitmaps);
  EXPECT_EQ(counts.brushes, brushes);
}

TEST(LiveObjectCounts, CreatedAndDeletedObjectsAreCountedStockObjectsAreNot) {
  GetStockObject(WHITE_BRUSH);
  const gdi::ObjectCounts start = gdi::LiveObjectCounts();
  {
    Canvas canvas(4, 4);  // a memory DC and a bitmap (and, while it is made, a screen DC)
    ExpectCounts(start.deviceContexts + 1, start.bitmaps + 1, start.brushes);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ExpectCounts(start.deviceContexts + 1, start.bitmaps + 1, start.brushes + 1);
    DeleteObject(brush);
  }
  ExpectCounts(start.deviceContexts, start.bitmaps, start.brushes);

  // Repeating the composition pattern of a paint leaves the counts where they were.
  ScreenDC screen;
  const gdi::ObjectCounts steady = gdi::LiveObjectCounts();
  for (int paint = 0; paint < 50; ++paint) {
    HDC surface = CreateCompatibleDC(screen.Get());
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), 64, 48);
    SelectObject(surface, bitmap);
    HDC scratch = CreateCompatibleDC(surface);
    BitBlt(screen.Get(), 0, 0, 64, 48, surface, 0, 0, SRCCOPY);
    DeleteDC(scratch);
    DeleteDC(surface);
    DeleteObject(bitmap);
  }
  ExpectCounts(steady.deviceContexts, steady.bitmaps, steady.brushes);
}

TEST(LiveObjectCounts, BrushDeletedWhileSelectedIsFreedWhenReleased) {
  Canvas canvas(2, 2);
  const gdi::ObjectCounts start = gdi::LiveObjectCounts();
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ previous = SelectObject(canvas.dc(), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(gdi::LiveObjectCounts().brushes, start.brushes + 1);  // still in the DC
  SelectObject(canvas.dc(), previous);
  EXPECT_EQ(gdi::LiveObjectCounts().brushes, start.brushes);
}

}  // namespace
