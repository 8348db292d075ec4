#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "art/pages/line_art.h"
#include "tests/art/pages/line_art_fixtures.h"

namespace pageart {
namespace {

uint32_t Field(const std::vector<uint8_t>& file, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | file[at + i];
  return value;
}

void SetField(std::vector<uint8_t>* file, size_t at, int bytes, uint32_t value) {
  for (int i = 0; i < bytes; ++i) (*file)[at + i] = uint8_t(value >> (8 * i));
}

TEST(PageFileLayout, HeadersAreThoseOfAOneBitQ2Page) {
  const std::vector<uint8_t> file = EncodePageFile(LineArt(kPageWidth, kPageHeight));
  ASSERT_EQ(file.size(), 62u + 108u * 588u);
  EXPECT_EQ(file[0], 0x51);  // "Q2"
  EXPECT_EQ(file[1], 0x32);
  struct Expected {
    size_t offset;
    int bytes;
    uint32_t value;
  };
  const Expected fields[] = {
      {2, 4, 62 + 108 * 588},  // bfSize
      {6, 2, 0},               // bfReserved1: the cleared mark, not set
      {10, 4, 62},             // bfOffBits
      {14, 4, 40},             // biSize
      {18, 4, 844},            // biWidth
      {22, 4, 588},            // biHeight, positive: bottom-up
      {26, 2, 1},              // biPlanes
      {28, 2, 1},              // biBitCount
      {30, 4, 0},              // biCompression BI_RGB
      {34, 4, 108 * 588},      // biSizeImage
      {54, 4, 0x000000},       // colour 0 black
      {58, 4, 0xFFFFFF},       // colour 1 white
  };
  for (const Expected& field : fields) {
    EXPECT_EQ(Field(file, field.offset, field.bytes), field.value) << "at offset " << field.offset;
  }
}

TEST(PageFileLayout, RowsRunBottomUpWithTheLeftmostPixelInTheTopBitAndPaperAsOne) {
  // 40 pixels wide: 5 bytes of pixels padded to 8.
  LineArt art(40, 2);
  art.Set(0, 0, true);   // top row, leftmost pixel
  art.Set(9, 1, true);   // bottom row, second byte, second bit
  art.Set(39, 1, true);  // bottom row, last pixel
  const std::vector<uint8_t> file = EncodePageFile(art);
  ASSERT_EQ(file.size(), 62u + 2 * 8);
  const std::vector<uint8_t> bottom(file.begin() + 62, file.begin() + 62 + 5);
  const std::vector<uint8_t> top(file.begin() + 70, file.begin() + 70 + 5);
  EXPECT_EQ(bottom, (std::vector<uint8_t>{0xFF, 0xBF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(top, (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(PageFileLayout, DecodingGivesBackWhatWasEncoded) {
  LineArt art(37, 5);  // a width that is not a multiple of 8
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) art.Set(x, y, (x * 7 + y * 3) % 5 == 0);
  }
  LineArt decoded;
  std::string error;
  ASSERT_TRUE(DecodePageFile(EncodePageFile(art), &decoded, &error)) << error;
  EXPECT_EQ(decoded.width, art.width);
  EXPECT_EQ(decoded.height, art.height);
  EXPECT_EQ(decoded.outline, art.outline);
}

TEST(PageFileLayout, BitZeroIsOutlineWhateverTheColourTableSays) {
  LineArt art = FromRows({"#..#", "...."});
  std::vector<uint8_t> file = EncodePageFile(art);
  for (int i = 0; i < 4; ++i) std::swap(file[54 + i], file[58 + i]);  // white first, then black
  LineArt decoded;
  std::string error;
  ASSERT_TRUE(DecodePageFile(file, &decoded, &error)) << error;
  EXPECT_EQ(decoded.outline, art.outline);
}

TEST(PageFileLayout, EightBitPagesHaveIndexZeroAsOutline) {
  // A 4 x 2 page as the program saves it: 1078 bytes of headers, rows of width bytes, bottom-up.
  std::vector<uint8_t> file = EncodePageFile(LineArt(4, 2));
  file.resize(1078, 0);
  SetField(&file, 10, 4, 1078);
  SetField(&file, 28, 2, 8);
  const std::vector<uint8_t> pixels = {225, 0,   17,  225,  // bottom row
                                       0,   225, 225, 56};
  file.insert(file.end(), pixels.begin(), pixels.end());
  LineArt decoded;
  std::string error;
  ASSERT_TRUE(DecodePageFile(file, &decoded, &error)) << error;
  EXPECT_EQ(decoded.outline, FromRows({"#...", ".#.."}).outline);
}

TEST(PageFileLayout, FilesThatBreakTheLayoutAreRefused) {
  const std::vector<uint8_t> good = EncodePageFile(LineArt(kPageWidth, kPageHeight));
  struct Breakage {
    const char* what;
    size_t offset;
    int bytes;
    uint32_t value;
  };
  const Breakage breakages[] = {
      {"tag BM", 0, 2, 0x4D42},           {"biSize 12", 14, 4, 12},
      {"zero width", 18, 4, 0},           {"negative height", 22, 4, uint32_t(-588)},
      {"bit count 4", 28, 2, 4},          {"RLE compression", 30, 4, 1},
      {"pixels past the end", 10, 4, 63},
  };
  for (const Breakage& breakage : breakages) {
    std::vector<uint8_t> file = good;
    SetField(&file, breakage.offset, breakage.bytes, breakage.value);
    LineArt decoded;
    std::string error;
    EXPECT_FALSE(DecodePageFile(file, &decoded, &error)) << breakage.what;
    EXPECT_FALSE(error.empty()) << breakage.what;
  }
  const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  LineArt decoded;
  std::string error;
  EXPECT_FALSE(DecodePageFile(cut, &decoded, &error)) << "last row cut short";
}

}  // namespace
}  // namespace pageart
