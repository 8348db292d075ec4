// GDI+'s bitmaps over the caller's pixels saved as PNG files with their title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/winapi.h"
#ifndef _WIN32
#include <zlib.h>
#endif

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Each test lays a small pixel buffer under a GDI+ bitmap, saves it through the flat API with this
// encoder's CLSID and reads the file back. The check does not lean on GDI+ itself: FileBytes loads
// the file, ReadPng walks its chunks, and off Windows Pixels inflates and unfilters the image data
// with zlib. The fixture keeps GDI+ started around each test body, so bitmaps are created and
// disposed within it. The buffer belongs to the test and outlives the bitmap drawn from it.
const CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Startup must succeed before any other GDI+ call; the fatal assertion in SetUp keeps the test
// body from running otherwise. The token it yields is what shutdown needs.
class GdiplusSession : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

  ULONG_PTR token_ = 0;
};

// A file that can't be opened gives the same empty result as an empty file, which ReadPng then
// takes as no PNG.
std::vector<unsigned char> FileBytes(const char* path) {
  std::vector<unsigned char> bytes;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  // The int holds EOF apart from the byte 0xFF, which would be confused with it in a char.
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(file);
  return bytes;
}

// A path for GDI+, which takes UTF-16.
std::vector<WCHAR> Wide(const char* text) {
  // The length -1 makes both calls include the terminating zero, so the first call's count is the
  // full buffer size and data() is a terminated string.
  std::vector<WCHAR> wide(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0));
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// Each byte is widened before its shift, so a high first byte can't reach an int's sign bit. The
// bytes 00 00 01 2C give 300.
uint32_t BigEndian(const unsigned char* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

struct Png {
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::string title;                // of the "Title" tEXt chunk
  std::vector<unsigned char> idat;  // every IDAT's data, in order
  bool ended = false;
};

// Without the signature the result keeps its defaults: zero size and ended false. Chunk checksums
// are skipped over, not verified.
Png ReadPng(const std::vector<unsigned char>& bytes) {
  Png png;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return png;
  // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so 12 bytes is the
  // smallest one and data starts 8 bytes in.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = BigEndian(&bytes[at]);
    const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    const unsigned char* data = &bytes[at + 8];
    // A chunk that claims more data than the file holds ends the walk before its data is read,
    // leaving ended false.
    if (at + 12 + length > bytes.size()) break;
    if (type == "IHDR") {
      png.width = BigEndian(data);
      png.height = BigEndian(data + 4);
      png.bitDepth = data[8];
      png.colourType = data[9];
    } else if (type == "tEXt" && length > 6 &&
               std::string(data, data + 6) == std::string("Title\0", 6)) {
      // The keyword and its zero take 6 bytes; the text after them has no terminator and runs to
      // the chunk's end.
      png.title.assign(data + 6, data + length);
    } else if (type == "IDAT") {
      png.idat.insert(png.idat.end(), data, data + length);
    } else if (type == "IEND") {
      png.ended = true;
    }
    at += 12 + length;
  }
  return png;
}

#ifndef _WIN32
// The 8-bit RGB pixels of the rows, their filters undone, as 0xRRGGBB, top row first.
std::vector<uint32_t> Pixels(const Png& png) {
  const size_t rowBytes = png.width * 3;
  // Every row is preceded by one filter byte. Three by two pixels make rows of 9 bytes, so 20
  // bytes are inflated and 18 remain as pixels.
  std::vector<unsigned char> raw((rowBytes + 1) * png.height);
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, png.idat.data(), png.idat.size()) != Z_OK) return {};
  std::vector<unsigned char> rows(rowBytes * png.height);
  for (size_t y = 0; y < png.height; ++y) {
    const unsigned char filter = raw[y * (rowBytes + 1)];
    for (size_t x = 0; x < rowBytes; ++x) {
      // The neighbours a (left), b (above) and c (above left) come from rows, already unfiltered,
      // so the order must be top to bottom and left to right. Left means 3 bytes back, the same
      // colour of the previous pixel; outside the picture they count as 0.
      const int a = x >= 3 ? rows[y * rowBytes + x - 3] : 0;
      const int b = y > 0 ? rows[(y - 1) * rowBytes + x] : 0;
      const int c = x >= 3 && y > 0 ? rows[(y - 1) * rowBytes + x - 3] : 0;
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? paeth
                                          : 0;
      // The sum wraps modulo 256, as PNG filters require: 0x02 plus a prediction of 0xFF gives
      // 0x01.
      rows[y * rowBytes + x] =
          static_cast<unsigned char>(raw[y * (rowBytes + 1) + 1 + x] + predicted);
    }
  }
  std::vector<uint32_t> pixels;
  for (size_t i = 0; i < rows.size(); i += 3) {
    pixels.push_back(uint32_t{rows[i]} << 16 | uint32_t{rows[i + 1]} << 8 | rows[i + 2]);
  }
  return pixels;
}
#endif

// Three by two pixels, 24 bits each, blue first; rows of 12 bytes.
struct Rows {
  // A row uses 9 bytes and is padded to 12. The padding keeps 0xEE, so a reader that ignores the
  // stride would produce wrong colours.
  std::vector<BYTE> bytes = std::vector<BYTE>(24, 0xEE);
  Rows() {
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x123456, 0xFFFFFF, 0x000000}};
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        bytes[y * 12 + x * 3] = colours[y][x] & 0xFF;
        bytes[y * 12 + x * 3 + 1] = (colours[y][x] >> 8) & 0xFF;
        bytes[y * 12 + x * 3 + 2] = colours[y][x] >> 16;
      }
    }
  }
};

TEST_F(GdiplusSession, SavesTheBitmapAsAPng) {
  Rows rows;
  // With a negative stride, scan0 points at the last row in memory and the next row lies 12 bytes
  // before it. The same buffer thus comes out with its rows swapped, starting with 0x123456.
  const struct {
    int stride;
    BYTE* scan0;
    uint32_t top;  // the first row's first pixel
  } cases[] = {{12, &rows.bytes[0], 0xFF0000}, {-12, &rows.bytes[12], 0x123456}};
  for (const auto& run : cases) {
    SCOPED_TRACE(run.stride);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, run.stride, PixelFormat24bppRGB, run.scan0, &bitmap),
              Ok);
    char title[] = "The Cat";
    // The length is 8, the terminating zero included, yet the title is later expected back as 7
    // characters.
    PropertyItem item = {PropertyTagImageTitle, sizeof title, PropertyTagTypeASCII, title};
    EXPECT_EQ(GdipSetPropertyItem(bitmap, &item), Ok);
    EXPECT_EQ(
        GdipSaveImageToFile(bitmap, Wide("gdiplus picture.png").data(), &kPngEncoder, nullptr), Ok);
    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);

    const Png png = ReadPng(FileBytes("gdiplus picture.png"));
    // The file is removed before the checks, so a failed assertion leaves none behind for the next
    // run.
    std::remove("gdiplus picture.png");
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_TRUE(png.ended);
#ifndef _WIN32
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, 2);  // RGB
    const std::vector<uint32_t> pixels = Pixels(png);
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[0], run.top);
    const std::vector<uint32_t> expected =
        run.stride > 0
            ? std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}
            : std::vector<uint32_t>{0x123456, 0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    EXPECT_EQ(pixels, expected);
#endif
  }
}

TEST_F(GdiplusSession, TheImageTitleIsTheTitleTextChunk) {
  Rows rows;
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 12, PixelFormat24bppRGB, &rows.bytes[0], &bitmap), Ok);
  char title[] = "The Cat";
  PropertyItem item = {PropertyTagImageTitle, sizeof title, PropertyTagTypeASCII, title};
  EXPECT_EQ(GdipSetPropertyItem(bitmap, &item), Ok);
  EXPECT_EQ(GdipSaveImageToFile(bitmap, Wide("titled.png").data(), &kPngEncoder, nullptr), Ok);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  EXPECT_EQ(ReadPng(FileBytes("titled.png")).title, "The Cat");
  std::remove("titled.png");
}

// A file in a folder that does not exist is not written, and the bitmap can be saved after.
TEST_F(GdiplusSession, AFileThatCannotBeMadeIsNotSaved) {
  Rows rows;
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 12, PixelFormat24bppRGB, &rows.bytes[0], &bitmap), Ok);
  EXPECT_NE(GdipSaveImageToFile(bitmap, Wide("no such folder\\picture.png").data(), &kPngEncoder,
                                nullptr),
            Ok);
  EXPECT_TRUE(FileBytes("no such folder\\picture.png").empty());
  // The same bitmap is saved again, showing that the failed attempt left it usable; IEND must be
  // reached for the file to count as complete.
  EXPECT_EQ(GdipSaveImageToFile(bitmap, Wide("picture after.png").data(), &kPngEncoder, nullptr),
            Ok);
  EXPECT_TRUE(ReadPng(FileBytes("picture after.png")).ended);
  std::remove("picture after.png");
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
}

}  // namespace
