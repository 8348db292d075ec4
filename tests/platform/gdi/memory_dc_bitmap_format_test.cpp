// What a new memory DC holds, and the format of the bitmaps made compatible with a DC.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/winapi.h"

namespace {

BITMAP Describe(HGDIOBJ bitmap) {
  BITMAP description{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof description, &description), int{sizeof(BITMAP)});
  return description;
}

TEST(MemoryDcBitmapFormat, MemoryDcStartsWithMonochromeDefault) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  const BITMAP initial = Describe(GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(initial.bmWidth, 1);
  EXPECT_EQ(initial.bmHeight, 1);
  EXPECT_EQ(initial.bmBitsPixel, 1);
  EXPECT_EQ(initial.bmPlanes, 1);

  // Selecting another bitmap hands the default back, and it can go into a second DC at once.
  ScreenDC screen;
  HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), 4, 4);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  HDC second = CreateCompatibleDC(nullptr);
  EXPECT_EQ(previous, GetCurrentObject(second, OBJ_BITMAP));
  EXPECT_EQ(SelectObject(dc, previous), bitmap);
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(MemoryDcBitmapFormat, CompatibleBitmapTakesTheSelectedFormat) {
  ScreenDC screen;
  EXPECT_EQ(GetDeviceCaps(screen.Get(), BITSPIXEL), 32);
  HBITMAP colour = CreateCompatibleBitmap(screen.Get(), 10, 7);
  const BITMAP colourDescription = Describe(colour);
  EXPECT_EQ(colourDescription.bmBitsPixel, 32);
  EXPECT_EQ(colourDescription.bmWidth, 10);
  EXPECT_EQ(colourDescription.bmHeight, 7);

  // A new memory DC holds the monochrome default, so its compatible bitmaps are monochrome.
  HDC memory = CreateCompatibleDC(screen.Get());
  HBITMAP mono = CreateCompatibleBitmap(memory, 10, 7);
  EXPECT_EQ(Describe(mono).bmBitsPixel, 1);

  // With a colour bitmap selected, they are colour.
  HGDIOBJ initial = SelectObject(memory, colour);
  HBITMAP second = CreateCompatibleBitmap(memory, 3, 3);
  EXPECT_EQ(Describe(second).bmBitsPixel, 32);

  // A memory DC reports the caps of the device it is compatible with, whatever it holds.
  EXPECT_EQ(GetDeviceCaps(memory, HORZRES), GetDeviceCaps(screen.Get(), HORZRES));
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);

  SelectObject(memory, initial);
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_TRUE(DeleteObject(mono));
  EXPECT_TRUE(DeleteObject(colour));
  EXPECT_TRUE(DeleteDC(memory));
}

TEST(MemoryDcBitmapFormat, ZeroSizeGivesTheOnePixelMonochromeBitmap) {
  ScreenDC screen;
  HBITMAP empty = CreateCompatibleBitmap(screen.Get(), 0, 5);
  ASSERT_NE(empty, nullptr);
  const BITMAP description = Describe(empty);
  EXPECT_EQ(description.bmWidth, 1);
  EXPECT_EQ(description.bmHeight, 1);
  EXPECT_EQ(description.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteObject(empty));
}

TEST(MemoryDcBitmapFormat, NewBitmapsAreBlack) {
  Canvas canvas(3, 2);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), RGB(0, 0, 0));
}

}  // namespace
