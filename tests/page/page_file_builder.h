// Page files built byte by byte, as another program would write them: an 8-bit page with its own
// colour table, or 1-bit line art with a two-entry table. Header fields by file offset.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/little_endian.h"

namespace page_file {

// Offsets of the header fields in the file.
const int BF_TYPE = 0;
const int BF_SIZE = 2;
const int BF_RESERVED1 = 6;
const int BF_OFF_BITS = 10;
const int BI_SIZE = 14;
const int BI_WIDTH = 18;
const int BI_HEIGHT = 22;
const int BI_PLANES = 26;
const int BI_BIT_COUNT = 28;
const int BI_COMPRESSION = 30;
const int BI_SIZE_IMAGE = 34;
const int BI_X_PELS = 38;
const int BI_CLR_USED = 46;
const int COLOUR_TABLE = 54;
const int INDEX_PIXELS = 1078;

const int WIDTH = 844;
const int HEIGHT = 588;

using Bytes = std::vector<uint8_t>;

using little_endian::Get32;
using little_endian::Set16;
using little_endian::Set32;

// Colour indices in file order (bottom row first) from indexAt(x, y), y counted from the top.
template <typename IndexAt>
Bytes PagePixels(int width, int height, IndexAt indexAt) {
  Bytes pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[(height - 1 - y) * width + x] = indexAt(x, y);
  }
  return pixels;
}

inline void PutHeaders(Bytes& file, int width, int height, int bitCount, uint32_t offBits,
                       uint32_t sizeImage) {
  Set16(file, BF_TYPE, 0x3251);
  Set32(file, BF_SIZE, static_cast<uint32_t>(file.size()));
  Set32(file, BF_OFF_BITS, offBits);
  Set32(file, BI_SIZE, 40);
  Set32(file, BI_WIDTH, width);
  Set32(file, BI_HEIGHT, height);
  Set16(file, BI_PLANES, 1);
  Set16(file, BI_BIT_COUNT, bitCount);
  Set32(file, BI_SIZE_IMAGE, sizeImage);
  Set32(file, BI_X_PELS, 2835);
}

// The colour table of IndexPageFile: entry i is red i, green 255 - i, blue i / 2, reserved 0.
inline uint8_t TableRed(int i) { return i; }
inline uint8_t TableGreen(int i) { return 255 - i; }
inline uint8_t TableBlue(int i) { return i / 2; }

inline Bytes IndexPageFile(int width, int height, const Bytes& pixels) {
  Bytes file(INDEX_PIXELS + pixels.size());
  PutHeaders(file, width, height, 8, INDEX_PIXELS, static_cast<uint32_t>(pixels.size()));
  Set32(file, BI_CLR_USED, 256);
  for (int i = 0; i < 256; ++i) {
    file[COLOUR_TABLE + 4 * i] = TableBlue(i);
    file[COLOUR_TABLE + 4 * i + 1] = TableGreen(i);
    file[COLOUR_TABLE + 4 * i + 2] = TableRed(i);
  }
  std::copy(pixels.begin(), pixels.end(), file.begin() + INDEX_PIXELS);
  return file;
}

inline int MonoRowBytes(int width) { return (width + 31) / 32 * 4; }

// 1-bit line art: set bits where isPaper(x, y). Its two-entry table is inverted (entry 0 white,
// entry 1 black), which the reader must ignore.
template <typename IsPaper>
Bytes MonoPageFile(int width, int height, IsPaper isPaper) {
  const int offBits = COLOUR_TABLE + 8;
  const int rowBytes = MonoRowBytes(width);
  Bytes file(offBits + static_cast<size_t>(rowBytes) * height);
  PutHeaders(file, width, height, 1, offBits, rowBytes * height);
  Set32(file, BI_CLR_USED, 2);
  for (int i = 0; i < 3; ++i) file[COLOUR_TABLE + i] = 0xFF;
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      if (isPaper(x, y)) file[offBits + row * rowBytes + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return file;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace page_file
