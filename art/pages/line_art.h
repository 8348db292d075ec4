// A page's line art as the program sees it: every pixel is either outline or paper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "page/page_geometry.h"

namespace pageart {

constexpr int kPageWidth = PAGE_WIDTH;
constexpr int kPageHeight = PAGE_HEIGHT;

struct LineArt {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> outline;  // one byte per pixel, row 0 at the top; 1 = outline, 0 = paper

  LineArt() = default;
  LineArt(int w, int h) : width(w), height(h), outline(size_t(w) * h, 0) {}
  bool IsOutline(int x, int y) const { return outline[size_t(y) * width + x] != 0; }
  void Set(int x, int y, bool isOutline) { outline[size_t(y) * width + x] = isOutline ? 1 : 0; }
};

// The page file: BITMAPFILEHEADER tagged "Q2" (0x3251), BITMAPINFOHEADER, colour table, rows
// bottom-up. Written as 1 bit per pixel (bit 1 paper, bit 0 outline, rows padded to 32 bits).
std::vector<uint8_t> EncodePageFile(const LineArt& art);

// Reads a 1-bit or 8-bit page as the program does: in a 1-bit page bit 0 is outline whatever the
// colour table says, in an 8-bit page index 0 is outline. Returns false with a reason if the file
// does not follow the layout.
bool DecodePageFile(const std::vector<uint8_t>& file, LineArt* art, std::string* error);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pageart
