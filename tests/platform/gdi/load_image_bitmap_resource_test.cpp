// LoadImageA and LoadBitmapA of BITMAP resources, from a resource table the test registers (the
// way the resource compiler's table registers the program's own).
#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "platform/kernel/resource_table.h"
#include "platform/winapi.h"
#include "test_dib.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

COLORREF Gradient(int x, int y) { return RGB(x * 40, y * 80, 100); }

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

struct Fixtures {
  std::vector<uint8_t> rgb24 = TestDib::Rgb(24, 5, 3, false, Gradient).Packed();
  std::vector<uint8_t> indexed8 =
      TestDib::Indexed(8, 6, 2, false, {kRed, kBlue}, [](int x, int) { return x % 2; }).Packed();
  std::vector<uint8_t> blackWhite =
      TestDib::Indexed(1, 9, 2, false, {RGB(0, 0, 0), RGB(255, 255, 255)}, [](int x, int y) {
        return (x + y) % 2;
      }).Packed();
  std::vector<uint8_t> twoColour =
      TestDib::Indexed(1, 3, 1, false, {kRed, kBlue}, [](int x, int) { return x == 1; }).Packed();
  std::vector<uint8_t> truncated = Cut(rgb24, rgb24.size() - 1);                // a row short
  std::vector<uint8_t> tableCut = Cut(indexed8, sizeof(BITMAPINFOHEADER) + 4);  // 1 of 2 entries
  std::vector<kernel::ResourceEntry> entries;

  Fixtures() {
    const auto add = [&](const char* name, uint16_t id, const std::vector<uint8_t>& data) {
      entries.push_back({nullptr, 2, name, id, data.data(), static_cast<uint32_t>(data.size())});
    };
    add("Gradient", 0, rgb24);
    add(nullptr, 101, indexed8);
    add("Checks", 0, blackWhite);
    add("TwoColour", 0, twoColour);
    add("Truncated", 0, truncated);
    add("TableCut", 0, tableCut);
    kernel::RegisterResources(entries.data(), entries.size());
  }
};

HINSTANCE Module() {
  static Fixtures fixtures;  // registered once per process
  return GetModuleHandleA(nullptr);
}

BITMAP Describe(HANDLE bitmap) {
  BITMAP description{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof description, &description), int{sizeof(BITMAP)});
  return description;
}

// Reads a bitmap's pixel through a memory DC.
COLORREF PixelOf(HANDLE bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return colour;
}

TEST(LoadImageBitmapResource, LoadImageReadsBitmapResources) {
  HANDLE gradient = LoadImageA(Module(), "Gradient", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  ASSERT_NE(gradient, nullptr);
  const BITMAP description = Describe(gradient);
  EXPECT_EQ(description.bmWidth, 5);
  EXPECT_EQ(description.bmHeight, 3);
  EXPECT_EQ(description.bmBitsPixel, 32);  // device-dependent, like the screen
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelOf(gradient, x, y), Gradient(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(DeleteObject(gradient));

  HANDLE indexed = LoadImageA(Module(), MAKEINTRESOURCE(101), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  ASSERT_NE(indexed, nullptr);
  EXPECT_EQ(Describe(indexed).bmBitsPixel, 32);
  EXPECT_EQ(PixelOf(indexed, 0, 1), kRed);
  EXPECT_EQ(PixelOf(indexed, 5, 0), kBlue);
  EXPECT_TRUE(DeleteObject(indexed));

  HBITMAP byLoadBitmap = LoadBitmapA(Module(), "gradient");  // names ignore case
  ASSERT_NE(byLoadBitmap, nullptr);
  EXPECT_EQ(Describe(byLoadBitmap).bmWidth, 5);
  EXPECT_TRUE(DeleteObject(byLoadBitmap));
}

TEST(LoadImageBitmapResource, OneBitBlackAndWhiteBecomesMonochrome) {
  HANDLE checks = LoadImageA(Module(), "Checks", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  ASSERT_NE(checks, nullptr);
  const BITMAP description = Describe(checks);
  EXPECT_EQ(description.bmBitsPixel, 1);
  EXPECT_EQ(description.bmWidthBytes, 2);
  EXPECT_EQ(PixelOf(checks, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(checks, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(checks, 8, 1), RGB(255, 255, 255));
  EXPECT_TRUE(DeleteObject(checks));

  // With other colours in its table a 1-bit DIB keeps them, in a colour bitmap.
  HANDLE twoColour = LoadImageA(Module(), "TwoColour", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  ASSERT_NE(twoColour, nullptr);
  EXPECT_EQ(Describe(twoColour).bmBitsPixel, 32);
  EXPECT_EQ(PixelOf(twoColour, 0, 0), kRed);
  EXPECT_EQ(PixelOf(twoColour, 1, 0), kBlue);
  EXPECT_TRUE(DeleteObject(twoColour));
}

TEST(LoadImageBitmapResource, GivenSizeStretchesTheImage) {
  HANDLE wide = LoadImageA(Module(), MAKEINTRESOURCE(101), IMAGE_BITMAP, 12, 4, 0);
  ASSERT_NE(wide, nullptr);
  const BITMAP description = Describe(wide);
  EXPECT_EQ(description.bmWidth, 12);
  EXPECT_EQ(description.bmHeight, 4);
  EXPECT_EQ(PixelOf(wide, 0, 3), kRed);
  EXPECT_EQ(PixelOf(wide, 1, 0), kRed);
  EXPECT_EQ(PixelOf(wide, 2, 0), kBlue);
  EXPECT_TRUE(DeleteObject(wide));
}

TEST(LoadImageBitmapResource, MissingOrDamagedResourcesGiveNull) {
  SetLastError(0);
  EXPECT_EQ(LoadImageA(Module(), "NoSuchBitmap", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});
  EXPECT_EQ(LoadImageA(Module(), MAKEINTRESOURCE(999), IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});

  // Rows or colour table cut short: refused rather than read past the resource.
  EXPECT_EQ(LoadImageA(Module(), "Truncated", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE), nullptr);
  EXPECT_EQ(LoadImageA(Module(), "TableCut", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE), nullptr);
  // Only bitmaps.
  EXPECT_EQ(LoadImageA(Module(), "Gradient", IMAGE_ICON, 0, 0, 0), nullptr);
}

}  // namespace
