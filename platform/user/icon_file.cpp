#include "platform/user/icon_file.h"

#include <cstdint>

namespace user {
namespace {

constexpr size_t kDirectoryHeader = 6;
constexpr size_t kDirectoryEntry = 16;
constexpr size_t kInfoHeader = 40;

uint32_t Word(const unsigned char* at) { return at[0] | at[1] << 8; }
uint32_t Dword(const unsigned char* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

bool Bit(const unsigned char* row, int x) { return (row[x / 8] >> (7 - x % 8) & 1) != 0; }

// A DIB whose height counts the colour rows and the AND mask below them, bottom-up.
bool ReadImage(const unsigned char* image, size_t available, host::CursorImage& out) {
  if (available < kInfoHeader || Dword(image) < kInfoHeader) return false;
  const uint32_t headerSize = Dword(image);
  const int width = static_cast<int32_t>(Dword(image + 4));
  const int height = static_cast<int32_t>(Dword(image + 8)) / 2;
  if (width <= 0 || width > 256 || height <= 0 || height > 256) return false;
  const uint32_t bitCount = Word(image + 14);
  const uint32_t compression = Dword(image + 16);
  if (compression != 0 || (bitCount != 1 && bitCount != 32)) return false;
  const uint32_t coloursUsed = Dword(image + 32);
  const size_t colours = bitCount == 1 ? (coloursUsed != 0 ? coloursUsed : 2) : 0;
  const size_t colourStride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
  const size_t paletteAt = headerSize;
  const size_t colourAt = paletteAt + colours * 4;
  const size_t maskAt = colourAt + colourStride * height;
  if (colours > 256 || headerSize > available || maskAt + maskStride * height > available) {
    return false;
  }
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const unsigned char* colourRow = image + colourAt + colourStride * (height - 1 - y);
    const unsigned char* maskRow = image + maskAt + maskStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      if (bitCount == 1) {
        const unsigned char* entry = image + paletteAt + 4 * (Bit(colourRow, x) ? 1 : 0);
        pixel = static_cast<uint32_t>(entry[2]) << 16 | entry[1] << 8 | entry[0];
      } else {
        pixel = Dword(colourRow + 4 * x);
        if ((pixel >> 24) != 0) anyAlpha = true;
        pixel &= 0xFFFFFF;
      }
      // AND bit set: transparent over a black pixel; the screen-inverting pixels of a
      // two-colour cursor show black.
      const bool masked = Bit(maskRow, x);
      if (!masked) {
        pixel |= 0xFF000000;
      } else if (pixel != 0) {
        pixel = 0xFF000000;
      }
      out.pixels[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  if (anyAlpha) {  // a 32-bit image carries its own alpha
    for (int y = 0; y < height; ++y) {
      const unsigned char* colourRow = image + colourAt + colourStride * (height - 1 - y);
      for (int x = 0; x < width; ++x) {
        out.pixels[static_cast<size_t>(y) * width + x] = Dword(colourRow + 4 * x);
      }
    }
  }
  return true;
}

}  // namespace

bool ReadIconFile(const unsigned char* data, size_t size, bool cursor, host::CursorImage& out) {
  if (data == nullptr || size < kDirectoryHeader) return false;
  const uint32_t type = Word(data + 2);
  const uint32_t count = Word(data + 4);
  if (Word(data) != 0 || type != (cursor ? 2u : 1u) || count == 0 ||
      size < kDirectoryHeader + kDirectoryEntry * count) {
    return false;
  }
  const unsigned char* chosen = nullptr;
  int chosenSize = 0;
  for (uint32_t index = 0; index < count; ++index) {
    const unsigned char* entry = data + kDirectoryHeader + kDirectoryEntry * index;
    const int width = entry[0] != 0 ? entry[0] : 256;
    const bool better =
        cursor ? (chosen == nullptr || (width == 32 && chosenSize != 32)) : width > chosenSize;
    if (better) {
      chosen = entry;
      chosenSize = width;
    }
  }
  const uint32_t length = Dword(chosen + 8);
  const uint32_t offset = Dword(chosen + 12);
  if (offset > size || length > size - offset) return false;
  if (!ReadImage(data + offset, length, out)) return false;
  out.hotX = cursor ? static_cast<int>(Word(chosen + 4)) : 0;
  out.hotY = cursor ? static_cast<int>(Word(chosen + 6)) : 0;
  return true;
}

}  // namespace user
