// GetObjectA: what it writes for bitmaps and brushes, and how much.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/winapi.h"

namespace {

TEST(GetObjectDescription, GetObjectDescribesBitmapsAndBrushes) {
  ScreenDC screen;
  HBITMAP colour = CreateCompatibleBitmap(screen.Get(), 13, 5);
  HDC memory = CreateCompatibleDC(screen.Get());
  HBITMAP mono = CreateCompatibleBitmap(memory, 13, 5);

  EXPECT_EQ(GetObjectA(colour, 0, nullptr), int{sizeof(BITMAP)});
  BITMAP description;
  std::memset(&description, 0xAB, sizeof description);
  ASSERT_EQ(GetObjectA(colour, sizeof description, &description), int{sizeof(BITMAP)});
  EXPECT_EQ(description.bmType, 0);
  EXPECT_EQ(description.bmWidth, 13);
  EXPECT_EQ(description.bmHeight, 5);
  EXPECT_EQ(description.bmWidthBytes, 52);
  EXPECT_EQ(description.bmPlanes, 1);
  EXPECT_EQ(description.bmBitsPixel, 32);
  EXPECT_EQ(description.bmBits, nullptr);

  // Monochrome rows are whole 16-bit words: 13 pixels take 2 bytes.
  ASSERT_EQ(GetObjectA(mono, sizeof description, &description), int{sizeof(BITMAP)});
  EXPECT_EQ(description.bmWidthBytes, 2);
  EXPECT_EQ(description.bmBitsPixel, 1);

  // Too small a buffer for a bitmap: nothing written.
  EXPECT_EQ(GetObjectA(colour, sizeof(BITMAP) - 1, &description), 0);

  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  EXPECT_EQ(GetObjectA(brush, 0, nullptr), int{sizeof(LOGBRUSH)});
  LOGBRUSH logBrush{};
  ASSERT_EQ(GetObjectA(brush, sizeof logBrush, &logBrush), int{sizeof(LOGBRUSH)});
  EXPECT_EQ(logBrush.lbStyle, UINT{BS_SOLID});
  EXPECT_EQ(logBrush.lbColor, RGB(10, 20, 30));
  EXPECT_EQ(logBrush.lbHatch, ULONG_PTR{0});

  // A short buffer for a brush takes the first bytes.
  UINT style = 99;
  EXPECT_EQ(GetObjectA(brush, sizeof style, &style), int{sizeof style});
  EXPECT_EQ(style, UINT{BS_SOLID});

  EXPECT_EQ(GetObjectA(nullptr, sizeof description, &description), 0);

  DeleteObject(brush);
  DeleteObject(mono);
  DeleteObject(colour);
  DeleteDC(memory);
}

TEST(GetObjectDescription, StructureLayoutsMatchWindows) {
  EXPECT_EQ(sizeof(BITMAPFILEHEADER), 14u);
  EXPECT_EQ(sizeof(BITMAPINFOHEADER), 40u);
  EXPECT_EQ(sizeof(RGBQUAD), 4u);
  EXPECT_EQ(sizeof(BITMAPINFO), 44u);
  EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfReserved1), 6u);
  EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfOffBits), 10u);
  EXPECT_EQ(offsetof(BITMAP, bmBits), sizeof(BITMAP) - sizeof(void*));
#ifndef _WIN32
  EXPECT_TRUE(-1 == GDI_ERROR);  // an int result compares equal to it, as on 32-bit Windows
#endif
}

}  // namespace
