// StretchDIBits one to one: the page-sized 8-bit case, every pixel format and row order, the
// result and the failures.
#include <gtest/gtest.h>

#include <ostream>

#include "canvas.h"
#include "platform/winapi.h"
#include "test_dib.h"

namespace {

const std::vector<COLORREF> kTable = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                      RGB(200, 200, 200)};

// The colour of the test image at (x, y) from the top: index (x + 2y) % 5 of kTable.
int IndexAt(int x, int y) { return (x + 2 * y) % 5; }

TEST(StretchDIBitsUnscaled, PageCoversExactlyItsRectangle) {
  const int width = 844, height = 588;
  const TestDib page = TestDib::Indexed(8, width, height, false, kTable, IndexAt);
  Canvas canvas(1024, 768);
  ASSERT_EQ(StretchDIBits(canvas.dc(), 90, 90, width, height, 0, 0, width, height, page.Bits(),
                          page.Info(), DIB_RGB_COLORS, SRCCOPY),
            height);
  // Corners, edges and a row in the middle; the pixels just outside stay black.
  for (int y : {89, 90, 91, 383, 676, 677, 678}) {
    for (int x : {89, 90, 91, 511, 932, 933, 934}) {
      const bool inside = x >= 90 && x <= 933 && y >= 90 && y <= 677;
      EXPECT_EQ(GetPixel(canvas.dc(), x, y),
                inside ? kTable[IndexAt(x - 90, y - 90)] : RGB(0, 0, 0))
          << x << "," << y;
    }
  }
}

struct Format {
  const char* name;
  int bitCount;
  bool topDown;
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

class StretchDIBitsFormats : public ::testing::TestWithParam<Format> {};

TEST_P(StretchDIBitsFormats, DrawEveryPixelInItsColour) {
  const Format& format = GetParam();
  const int width = 13, height = 5;  // odd sizes exercise row padding
  const auto colour = [](int x, int y) { return RGB(x * 19, y * 51, 255 - x * 7); };
  TestDib dib =
      format.bitCount >= 24
          ? TestDib::Rgb(format.bitCount, width, height, format.topDown, colour)
          : TestDib::Indexed(
                format.bitCount, width, height, format.topDown,
                {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)},
                [&](int x, int y) { return format.bitCount == 1 ? (x + y) % 2 : (x + y) % 4; });
  const std::vector<COLORREF> table = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0),
                                       RGB(0, 0, 255)};
  Canvas canvas(20, 10);
  ASSERT_EQ(StretchDIBits(canvas.dc(), 3, 2, width, height, 0, 0, width, height, dib.Bits(),
                          dib.Info(), DIB_RGB_COLORS, SRCCOPY),
            height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF want = format.bitCount >= 24  ? colour(x, y)
                            : format.bitCount == 1 ? table[(x + y) % 2]
                                                   : table[(x + y) % 4];
      EXPECT_EQ(GetPixel(canvas.dc(), x + 3, y + 2), want) << format.name << " " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StretchDIBitsFormats,
                         ::testing::Values(Format{"bits1", 1, false}, Format{"bits4", 4, false},
                                           Format{"bits8", 8, false}, Format{"bits24", 24, false},
                                           Format{"bits32", 32, false},
                                           Format{"bits8TopDown", 8, true},
                                           Format{"bits24TopDown", 24, true}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           return std::string(info.param.name);
                         });

TEST(StretchDIBitsUnscaled, SourceOriginOfABottomUpDibIsItsBottomLeft) {
  const TestDib dib = TestDib::Indexed(8, 6, 4, false, kTable, IndexAt);
  Canvas canvas(6, 4);
  // Source (1, 1) size 3 x 2 of a bottom-up DIB: the rows 1 and 2 from the top.
  ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 3, 2, 1, 1, 3, 2, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(GetPixel(canvas.dc(), x, y), kTable[IndexAt(x + 1, y + 1)]) << x << "," << y;
    }
  }
}

TEST(StretchDIBitsUnscaled, StretchDIBitsReturnsTheRowsOfTheImage) {
  const TestDib dib = TestDib::Indexed(8, 6, 4, false, kTable, IndexAt);
  Canvas canvas(6, 4);
  const auto draw = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    return StretchDIBits(canvas.dc(), x, y, w, h, sx, sy, sw, sh, dib.Bits(), dib.Info(),
                         DIB_RGB_COLORS, SRCCOPY);
  };
  EXPECT_EQ(draw(0, 0, 2, 2, 0, 0, 2, 2), 4);      // part of the image: still all its rows
  EXPECT_EQ(draw(100, 100, 6, 4, 0, 0, 6, 4), 4);  // clipped away on the target
  EXPECT_EQ(draw(0, 0, 6, 4, 10, 0, 6, 4), 0);     // source wholly outside the image
}

TEST(StretchDIBitsUnscaled, FailuresReturnZeroAndDrawNothing) {
  TestDib dib = TestDib::Indexed(8, 4, 4, false, kTable, IndexAt);
  Canvas canvas(4, 4);
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 4, 0, 0, 4, 4, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                          SRCCOPY),
            0);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 4, 4, nullptr, dib.Info(), DIB_RGB_COLORS,
                          SRCCOPY),
            0);
  dib.Header().biBitCount = 7;
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 4, 4, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  dib.Header().biBitCount = 8;
  dib.Header().biWidth = 0;
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 4, 4, dib.Bits(), dib.Info(),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(0, 0, 0));
}

TEST(StretchDIBitsUnscaled, IndicesPastTheColourTableAreBlack) {
  // A table of 2 entries; index 3 has no entry.
  const TestDib dib = TestDib::Indexed(8, 2, 1, false, {RGB(9, 9, 9), RGB(200, 0, 0)},
                                       [](int x, int) { return x == 0 ? 1 : 3; });
  Canvas canvas(2, 1);
  canvas.Fill(RGB(50, 50, 50));
  StretchDIBits(canvas.dc(), 0, 0, 2, 1, 0, 0, 2, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                SRCCOPY);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), RGB(0, 0, 0));
}

}  // namespace
