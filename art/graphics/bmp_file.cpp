#include "art/graphics/bmp_file.h"

#include <fstream>
#include <iterator>

#include "art/little_endian.h"

namespace {

using little_endian::Get16;
using little_endian::Get32;
using little_endian::Put16;
using little_endian::Put32;

const int kFileHeaderSize = 14;
const int kInfoHeaderSize = 40;

int RowBytes(int width) { return (width * 3 + 3) / 4 * 4; }

}  // namespace

bool WriteBmp24(const std::string& path, const RgbImage& image) {
  const int row_bytes = RowBytes(image.width);
  const uint32_t pixel_bytes = uint32_t(row_bytes) * image.height;
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::vector<uint8_t> out;
  out.reserve(offset + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixel_bytes);
  Put32(out, 0);  // reserved
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, image.width);
  Put32(out, image.height);  // positive: bottom-up
  Put16(out, 1);             // planes
  Put16(out, 24);
  Put32(out, 0);  // BI_RGB
  Put32(out, pixel_bytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
    }
    for (int pad = image.width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return bool(file);
}

bool ReadBmp24(const std::string& path, RgbImage* image, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (in.size() < size_t(kFileHeaderSize + kInfoHeaderSize) || in[0] != 'B' || in[1] != 'M') {
    *error = path + ": not a bitmap file";
    return false;
  }
  const uint32_t offset = Get32(in, 10);
  const int32_t width = int32_t(Get32(in, 18));
  const int32_t height = int32_t(Get32(in, 22));
  if (Get32(in, 14) != uint32_t(kInfoHeaderSize) || Get16(in, 26) != 1 || Get16(in, 28) != 24 ||
      Get32(in, 30) != 0 || width <= 0 || height <= 0 || width > 65536 || height > 65536) {
    *error = path + ": not a bottom-up 24-bit BI_RGB bitmap with a 40-byte header";
    return false;
  }
  const size_t row_bytes = size_t(RowBytes(width));
  if (Get32(in, 2) != in.size() || offset > in.size() || in.size() - offset < row_bytes * height) {
    *error = path + ": file size does not match its header";
    return false;
  }
  *image = RgbImage(width, height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &in[offset + row_bytes * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image->At(x, y);
      p[0] = row[x * 3 + 2];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3];
    }
  }
  return true;
}
