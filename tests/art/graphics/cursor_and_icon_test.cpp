// The edit cursor is a 32 x 32 two-colour .cur with its hot spot and its tip at the top-left
// pixel; the icon holds 16, 32 and 48 pixel images in 32-bit colour with alpha; the PNG copies
// come at the desktop's icon sizes.
#include "tests/art/graphics/art_files.h"

namespace {

// One bit of a 1-bit mask of the given size, rows bottom-up, padded to 4 bytes.
bool MaskBit(const std::vector<uint8_t>& bytes, size_t mask, int size, int x, int y) {
  const size_t row_bytes = (size + 31) / 32 * 4;
  return (bytes[mask + row_bytes * (size - 1 - y) + x / 8] >> (7 - x % 8)) & 1;
}

TEST(EditCursor, IsATwoColourCursorWithItsTipOnTheHotSpot) {
  const std::vector<uint8_t> cur = ReadBytes(ArtPath("EditCursor.cur"));
  ASSERT_EQ(cur.size(), 22u + 40 + 8 + 2 * 128);
  EXPECT_EQ(Get16(cur, 0), 0u);
  EXPECT_EQ(Get16(cur, 2), 2u);  // cursor
  EXPECT_EQ(Get16(cur, 4), 1u);
  EXPECT_EQ(cur[6], 32);
  EXPECT_EQ(cur[7], 32);
  EXPECT_EQ(Get16(cur, 10), 0u);  // hot spot x
  EXPECT_EQ(Get16(cur, 12), 0u);  // hot spot y
  EXPECT_EQ(Get32(cur, 14), cur.size() - 22);
  ASSERT_EQ(Get32(cur, 18), 22u);
  const size_t info = 22;
  EXPECT_EQ(Get32(cur, info), 40u);
  EXPECT_EQ(int32_t(Get32(cur, info + 4)), 32);
  EXPECT_EQ(int32_t(Get32(cur, info + 8)), 64);  // colour and mask, stacked
  EXPECT_EQ(Get16(cur, info + 14), 1u);          // bits per pixel
  EXPECT_EQ(Get32(cur, info + 40), 0x000000u);   // colour 0 black
  EXPECT_EQ(Get32(cur, info + 44), 0xFFFFFFu);   // colour 1 white
  const size_t xor_mask = info + 48, and_mask = xor_mask + 128;
  int black = 0, white = 0, transparent = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool see_through = MaskBit(cur, and_mask, 32, x, y);
      const bool colour = MaskBit(cur, xor_mask, 32, x, y);
      EXPECT_FALSE(see_through && colour) << "inverting pixel at " << x << ", " << y;
      if (see_through) {
        ++transparent;
      } else if (colour) {
        ++white;
      } else {
        ++black;
      }
    }
  }
  EXPECT_FALSE(MaskBit(cur, and_mask, 32, 0, 0));  // the tip: opaque black
  EXPECT_FALSE(MaskBit(cur, xor_mask, 32, 0, 0));
  EXPECT_TRUE(MaskBit(cur, and_mask, 32, 31, 0));  // the corners away from the crayon are clear
  EXPECT_TRUE(MaskBit(cur, and_mask, 32, 0, 31));
  EXPECT_GT(black, 60);
  EXPECT_GT(white, 60);
  EXPECT_GT(transparent, 400);
}

TEST(ProgramIcon, HoldsFiveSizesIn32BitColourWithAlpha) {
  const std::vector<uint8_t> ico = ReadBytes(ArtPath("QLOIcon.ico"));
  const int sizes[] = {16, 24, 32, 48, 256};
  ASSERT_GE(ico.size(), 6u + 5 * 16);
  EXPECT_EQ(Get16(ico, 0), 0u);
  EXPECT_EQ(Get16(ico, 2), 1u);  // icon
  ASSERT_EQ(Get16(ico, 4), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(sizes[i]);
    const size_t entry = 6 + 16 * i;
    const int size = sizes[i];
    EXPECT_EQ(ico[entry], size % 256);  // 256 is written as 0
    EXPECT_EQ(ico[entry + 1], size % 256);
    EXPECT_EQ(Get16(ico, entry + 6), 32u);
    const uint32_t bytes = Get32(ico, entry + 8), offset = Get32(ico, entry + 12);
    ASSERT_LE(size_t(offset) + bytes, ico.size());
    const uint32_t mask_row = (size + 31) / 32 * 4;
    EXPECT_EQ(bytes, 40u + size * size * 4 + mask_row * size);
    EXPECT_EQ(Get32(ico, offset), 40u);
    EXPECT_EQ(int32_t(Get32(ico, offset + 4)), size);
    EXPECT_EQ(int32_t(Get32(ico, offset + 8)), 2 * size);
    EXPECT_EQ(Get16(ico, offset + 14), 32u);
    // Some pixels are fully clear (and masked), some fully opaque.
    const size_t pixels = offset + 40, mask = pixels + size * size * 4;
    int clear = 0, opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint8_t alpha = ico[pixels + 4 * ((size - 1 - y) * size + x) + 3];
        EXPECT_EQ(MaskBit(ico, mask, size, x, y), alpha == 0) << x << ", " << y;
        clear += alpha == 0;
        opaque += alpha == 255;
      }
    }
    EXPECT_GT(clear, size * size / 10);
    EXPECT_GT(opaque, size * size / 3);
  }
}

TEST(ProgramIcon, PngCopiesComeAtTheDesktopSizes) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::vector<uint8_t> png = ReadBytes(ArtPath("icons/" + name + "/apps/quillo.png"));
    ASSERT_GE(png.size(), 33u) << name;
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    auto be32 = [&png](size_t at) {
      return uint32_t(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    EXPECT_EQ(be32(16), uint32_t(size)) << name;
    EXPECT_EQ(be32(20), uint32_t(size)) << name;
    EXPECT_EQ(png[25], 6) << name;  // colour with alpha
  }
}

}  // namespace
