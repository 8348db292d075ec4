// Device-independent bitmaps built in memory for the tests: a header with its colour table, and
// the rows.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/winapi.h"

class TestDib {
 public:
  // A DIB of 1, 4 or 8 bits with the given colour table; index(x, y) is the pixel at (x, y) from
  // the top.
  static TestDib Indexed(int bitCount, int width, int height, bool topDown,
                         const std::vector<COLORREF>& table,
                         const std::function<int(int x, int y)>& index) {
    TestDib dib(bitCount, width, height, topDown, table);
    for (int y = 0; y < height; ++y) {
      uint8_t* row = dib.Row(y);
      for (int x = 0; x < width; ++x) {
        const int value = index(x, y);
        switch (bitCount) {
          case 8:
            row[x] = static_cast<uint8_t>(value);
            break;
          case 4:
            row[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? value << 4 : value);
            break;
          case 1:
            row[x / 8] |= static_cast<uint8_t>(value << (7 - x % 8));
            break;
        }
      }
    }
    return dib;
  }

  // A 24 or 32-bit DIB; colour(x, y) is the pixel at (x, y) from the top.
  static TestDib Rgb(int bitCount, int width, int height, bool topDown,
                     const std::function<COLORREF(int x, int y)>& colour) {
    TestDib dib(bitCount, width, height, topDown, {});
    const int bytes = bitCount / 8;
    for (int y = 0; y < height; ++y) {
      uint8_t* row = dib.Row(y);
      for (int x = 0; x < width; ++x) {
        const COLORREF c = colour(x, y);
        row[x * bytes] = GetBValue(c);
        row[x * bytes + 1] = GetGValue(c);
        row[x * bytes + 2] = GetRValue(c);
      }
    }
    return dib;
  }

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info_.data()); }
  BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(info_.data()); }
  const void* Bits() const { return bits_.data(); }
  // The bytes of row `y` from the top.
  uint8_t* Row(int y) {
    const int stored = topDown_ ? y : height_ - 1 - y;
    return bits_.data() + static_cast<size_t>(stored) * stride_;
  }

  // Header, colour table and rows in one block, as a BITMAP resource holds them.
  std::vector<uint8_t> Packed() const {
    std::vector<uint8_t> packed(info_);
    packed.insert(packed.end(), bits_.begin(), bits_.end());
    return packed;
  }

 private:
  TestDib(int bitCount, int width, int height, bool topDown, const std::vector<COLORREF>& table)
      : info_(sizeof(BITMAPINFOHEADER) + table.size() * sizeof(RGBQUAD)),
        stride_((width * bitCount + 31) / 32 * 4),
        height_(height),
        topDown_(topDown),
        bits_(static_cast<size_t>(stride_) * height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(bits_.size());
    header.biClrUsed = static_cast<DWORD>(table.size());
    std::memcpy(info_.data(), &header, sizeof header);
    for (size_t i = 0; i < table.size(); ++i) {
      const RGBQUAD quad{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
      std::memcpy(info_.data() + sizeof header + i * sizeof quad, &quad, sizeof quad);
    }
  }

  std::vector<uint8_t> info_;
  int stride_;
  int height_;
  bool topDown_;
  std::vector<uint8_t> bits_;
};
