// LoadImageA and LoadBitmapA of BITMAP resources, from a resource table the test registers (the
// way the resource compiler's table registers the program's own).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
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

// A 24-bit 256 x 64 packed DIB made at compile time, so that it lies in the test's read-only
// data as the resource compiler's resources lie in the program's.
constexpr int kLargeWidth = 256, kLargeHeight = 64;
constexpr size_t kLargeSize = 40 + 3 * kLargeWidth * kLargeHeight;

constexpr uint8_t LargeByte(size_t at) { return static_cast<uint8_t>(at * 7 + at / 3 + 1); }

constexpr std::array<uint8_t, kLargeSize> LargeDib() {
  std::array<uint8_t, kLargeSize> dib{};
  // biSize, biWidth, biHeight, then biPlanes 1 and biBitCount 24
  const uint32_t header[] = {40, kLargeWidth, kLargeHeight, 1 | 24 << 16};
  for (size_t i = 0; i < 16; ++i) dib[i] = static_cast<uint8_t>(header[i / 4] >> (8 * (i % 4)));
  for (size_t at = 40; at < kLargeSize; ++at) dib[at] = LargeByte(at);
  return dib;
}

constexpr std::array<uint8_t, kLargeSize> kReadOnlyDib = LargeDib();

struct Fixtures {
  std::vector<uint8_t> heapDib{kReadOnlyDib.begin(), kReadOnlyDib.end()};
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
      entries.push_back(
          {nullptr, 2, name, id, data.data(), static_cast<uint32_t>(data.size()), 0x0409});
    };
    add("Gradient", 0, rgb24);
    add(nullptr, 101, indexed8);
    add("Checks", 0, blackWhite);
    add("TwoColour", 0, twoColour);
    add("Truncated", 0, truncated);
    add("TableCut", 0, tableCut);
    entries.push_back({nullptr, 2, "ReadOnlyLarge", 0, kReadOnlyDib.data(), kLargeSize, 0x0409});
    add("HeapLarge", 0, heapDib);
    kernel::RegisterResources(entries.data(), entries.size());
  }
};

Fixtures& TheFixtures() {
  static Fixtures fixtures;  // registered once per process
  return fixtures;
}

HINSTANCE Module() {
  TheFixtures();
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

// Whether the page holding `address` is in this process's memory, from /proc/self/pagemap.
bool Resident(const void* address) {
  const long page = sysconf(_SC_PAGESIZE);
  FILE* map = std::fopen("/proc/self/pagemap", "rb");
  if (map == nullptr) return true;
  uint64_t entry = 0;
  std::fseek(map, static_cast<long>(reinterpret_cast<uintptr_t>(address) / page * 8), SEEK_SET);
  const size_t read = std::fread(&entry, sizeof entry, 1, map);
  std::fclose(map);
  return read == 1 && (entry >> 63) != 0;
}

// The whole pages of a bitmap read from the executable's read-only data leave memory once it is
// loaded, and read the same when touched again; data registered from anywhere else stays as it is.
TEST(LoadImageBitmapResource, LoadedBitmapResourceLeavesMemory) {
  const HINSTANCE module = Module();
  const volatile uint8_t* data = kReadOnlyDib.data();  // read from memory, not folded
  const uint8_t* middle = kReadOnlyDib.data() + kLargeSize / 2;
  EXPECT_EQ(data[kLargeSize / 2], LargeByte(kLargeSize / 2));
  ASSERT_TRUE(Resident(middle));
  for (const char* name : {"ReadOnlyLarge", "HeapLarge"}) {
    HANDLE bitmap = LoadImageA(module, name, IMAGE_BITMAP, 0, 0, 0);
    ASSERT_NE(bitmap, nullptr) << name;
    const size_t pixel = 40 + 3 * (5 * kLargeWidth + 9);  // (9, 5) from the bottom
    EXPECT_EQ(PixelOf(bitmap, 9, kLargeHeight - 1 - 5),
              RGB(LargeByte(pixel + 2), LargeByte(pixel + 1), LargeByte(pixel)))
        << name;
    EXPECT_TRUE(DeleteObject(bitmap));
  }
  EXPECT_FALSE(Resident(middle));
  for (size_t at = 40; at < kLargeSize; ++at) {
    ASSERT_EQ(data[at], LargeByte(at)) << at;
  }
  const std::vector<uint8_t>& heap = TheFixtures().heapDib;
  EXPECT_TRUE(std::equal(heap.begin(), heap.end(), kReadOnlyDib.begin()));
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
