// Writes the cursor and icon files of the cursor tests into the folder given.
//   test_cursor.cur: 32 x 32, two colours, hot spot (3, 5); the top half white on the left and
//     black on the right, the bottom half transparent but for a screen-inverting pixel at
//     (31, 31).
//   test_icon.ico: 16 x 16 opaque red and 48 x 48 half-transparent blue, 32 bits.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "art/little_endian.h"

namespace {

using little_endian::Put16;
using little_endian::Put32;

void PutInfoHeader(std::vector<uint8_t>& out, int size, int bits, uint32_t colours) {
  Put32(out, 40);
  Put32(out, size);
  Put32(out, size * 2);
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, colours);
  Put32(out, 0);
}

void SetBit(std::vector<uint8_t>& rows, int stride, int size, int x, int y) {
  rows[(size - 1 - y) * stride + x / 8] |= 0x80 >> (x % 8);
}

std::vector<uint8_t> CursorImage() {
  std::vector<uint8_t> image;
  PutInfoHeader(image, 32, 1, 2);
  Put32(image, 0x000000);
  Put32(image, 0xFFFFFF);
  std::vector<uint8_t> colour(4 * 32, 0);
  std::vector<uint8_t> mask(4 * 32, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (y < 16 && x < 16) SetBit(colour, 4, 32, x, y);
      if (y >= 16) SetBit(mask, 4, 32, x, y);
    }
  }
  SetBit(colour, 4, 32, 31, 31);
  image.insert(image.end(), colour.begin(), colour.end());
  image.insert(image.end(), mask.begin(), mask.end());
  return image;
}

std::vector<uint8_t> IconImage(int size, uint32_t argb) {
  std::vector<uint8_t> image;
  PutInfoHeader(image, size, 32, 0);
  for (int pixel = 0; pixel < size * size; ++pixel) Put32(image, argb);
  image.insert(image.end(), static_cast<size_t>((size + 31) / 32 * 4 * size), 0);
  return image;
}

// A directory of `type` (1 icon, 2 cursor) over the images; hot spot fields for cursors.
std::vector<uint8_t> File(int type, const std::vector<std::vector<uint8_t>>& images,
                          const std::vector<int>& sizes, int hotX, int hotY) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, images.size());
  uint32_t offset = 6 + 16 * images.size();
  for (size_t index = 0; index < images.size(); ++index) {
    out.push_back(sizes[index]);
    out.push_back(sizes[index]);
    out.push_back(type == 2 ? 2 : 0);
    out.push_back(0);
    Put16(out, type == 2 ? hotX : 1);
    Put16(out, type == 2 ? hotY : 32);
    Put32(out, images[index].size());
    Put32(out, offset);
    offset += images[index].size();
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  const bool written =
      Write(folder + "/test_cursor.cur", File(2, {CursorImage()}, {32}, 3, 5)) &&
      Write(folder + "/test_icon.ico",
            File(1, {IconImage(16, 0xFFFF0000), IconImage(48, 0x800000FF)}, {16, 48}, 0, 0));
  return written ? 0 : 1;
}
