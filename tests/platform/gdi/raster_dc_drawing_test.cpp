// Raster DCs (a printer's page): drawn on like any DC, white to start, read back by their owner.
#include <gtest/gtest.h>

#include "platform/gdi/object_count.h"
#include "platform/gdi/raster_dc.h"
#include "platform/winapi.h"
#include "test_dib.h"

namespace {

TEST(RasterDcDrawing, PageStartsWhiteAndTakesDrawingCalls) {
  const int startDcs = gdi::LiveObjectCounts().deviceContexts;
  HDC page = gdi::CreateRasterDC(300, 200, 300, 300);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GetDeviceCaps(page, HORZRES), 300);
  EXPECT_EQ(GetDeviceCaps(page, VERTRES), 200);
  EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(page, BITSPIXEL), 32);

  int width = 0, height = 0;
  const uint32_t* pixels = gdi::RasterPixels(page, &width, &height);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(pixels[0], 0xFFFFFFu);
  EXPECT_EQ(pixels[300 * 200 - 1], 0xFFFFFFu);

  const TestDib red = TestDib::Rgb(24, 1, 1, false, [](int, int) { return RGB(255, 0, 0); });
  EXPECT_EQ(StretchDIBits(page, 10, 20, 100, 50, 0, 0, 1, 1, red.Bits(), red.Info(), DIB_RGB_COLORS,
                          SRCCOPY),
            1);
  EXPECT_EQ(pixels[20 * 300 + 10], 0xFF0000u);
  EXPECT_EQ(pixels[69 * 300 + 109], 0xFF0000u);
  EXPECT_EQ(pixels[70 * 300 + 109], 0xFFFFFFu);

  // A memory DC made for it draws in colour and copies onto it.
  HDC memory = CreateCompatibleDC(page);
  HBITMAP bitmap = CreateCompatibleBitmap(page, 4, 4);
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  EXPECT_EQ(description.bmBitsPixel, 32);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  SetPixel(memory, 0, 0, RGB(0, 0, 255));
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 300);
  EXPECT_TRUE(BitBlt(page, 299, 199, 4, 4, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(pixels[199 * 300 + 299], 0x0000FFu);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);

  EXPECT_TRUE(DeleteDC(page));
  EXPECT_EQ(gdi::LiveObjectCounts().deviceContexts, startDcs);
}

TEST(RasterDcDrawing, ResetGivesANewWhitePageOfTheNewSize) {
  HDC page = gdi::CreateRasterDC(50, 80, 300, 300);
  SetPixel(page, 1, 1, RGB(0, 0, 0));
  ASSERT_TRUE(gdi::ResetRasterDC(page, 80, 50));
  int width = 0, height = 0;
  const uint32_t* pixels = gdi::RasterPixels(page, &width, &height);
  EXPECT_EQ(width, 80);
  EXPECT_EQ(height, 50);
  EXPECT_EQ(pixels[1 * 80 + 1], 0xFFFFFFu);
  EXPECT_EQ(GetDeviceCaps(page, HORZRES), 80);
  EXPECT_EQ(GetPixel(page, 79, 49), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(page, 80, 0), CLR_INVALID);

  EXPECT_FALSE(gdi::ResetRasterDC(page, 0, 10));
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(gdi::ResetRasterDC(memory, 10, 10));
  EXPECT_EQ(gdi::RasterPixels(memory, nullptr, nullptr), nullptr);
  DeleteDC(memory);
  DeleteDC(page);
}

}  // namespace
