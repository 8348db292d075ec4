#include "art/pages/line_art.h"

#include <fstream>
#include <iterator>

#include "art/little_endian.h"

namespace pageart {
namespace {

using little_endian::Get16;
using little_endian::Get32;
using little_endian::Put16;
using little_endian::Put32;

constexpr uint16_t kPageTag = 0x3251;  // "Q2"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

uint32_t MonoStride(int width) { return uint32_t((width + 31) / 32) * 4; }

}  // namespace

std::vector<uint8_t> EncodePageFile(const LineArt& art) {
  const uint32_t stride = MonoStride(art.width);
  const uint32_t imageSize = stride * art.height;
  const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 2 * 4;
  std::vector<uint8_t> out;
  out.reserve(offBits + imageSize);
  // BITMAPFILEHEADER; bfReserved1 is the program's cleared mark, 0 for a page never cleared.
  Put16(out, kPageTag);
  Put32(out, offBits + imageSize);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, offBits);
  // BITMAPINFOHEADER: positive height (bottom-up), 1 plane, 1 bit, BI_RGB.
  Put32(out, kInfoHeaderSize);
  Put32(out, uint32_t(art.width));
  Put32(out, uint32_t(art.height));
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, 0);
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // Colour table: entry 0 black (outline), entry 1 white (paper), as RGBQUAD.
  Put32(out, 0x00000000);
  Put32(out, 0x00FFFFFF);
  for (int row = art.height - 1; row >= 0; --row) {
    std::vector<uint8_t> bits(stride, 0);
    for (int x = 0; x < art.width; ++x) {
      if (!art.IsOutline(x, row)) bits[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), bits.begin(), bits.end());
  }
  return out;
}

bool DecodePageFile(const std::vector<uint8_t>& file, LineArt* art, std::string* error) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize) {
    *error = "file too short for its headers";
    return false;
  }
  if (Get16(file, 0) != kPageTag) {
    *error = "tag is not Q2";
    return false;
  }
  const uint32_t offBits = Get32(file, 10);
  const uint32_t infoSize = Get32(file, 14);
  const int32_t width = int32_t(Get32(file, 18));
  const int32_t height = int32_t(Get32(file, 22));
  const uint32_t bitCount = Get16(file, 28);
  const uint32_t compression = Get32(file, 30);
  if (infoSize != kInfoHeaderSize || compression != 0) {
    *error = "header is not a 40-byte BITMAPINFOHEADER with BI_RGB";
    return false;
  }
  if (width <= 0 || height <= 0 || width > 100000 || height > 100000) {
    *error = "width and height must be positive (rows bottom-up)";
    return false;
  }
  if (bitCount != 1 && bitCount != 8) {
    *error = "bit count is neither 1 nor 8";
    return false;
  }
  const uint64_t stride = bitCount == 1 ? MonoStride(width) : uint64_t(width);
  if (uint64_t(offBits) + stride * height > file.size()) {
    *error = "pixel rows run past the end of the file";
    return false;
  }
  *art = LineArt(width, height);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* line = &file[offBits + stride * (height - 1 - row)];
    for (int32_t x = 0; x < width; ++x) {
      const bool isOutline = bitCount == 1 ? !(line[x / 8] & (0x80 >> (x % 8))) : line[x] == 0;
      art->Set(x, row, isOutline);
    }
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace pageart
