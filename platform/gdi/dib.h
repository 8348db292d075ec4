// Device-independent bitmaps as StretchDIBits and LoadImageA read them, and drawing one onto a DC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/gdi/objects.h"

namespace gdi {

// A DIB: its header's facts, its colour table as pixels and its rows.
struct DibView {
  int width = 0;
  int height = 0;  // rows, whatever their order
  bool topDown = false;
  int bitCount = 0;
  size_t stride = 0;        // bytes per row: whole 32-bit words
  size_t tableEntries = 0;  // colour table entries stored after the header
  const uint8_t* bits = nullptr;
  Pixel palette[256] = {};  // entries past the table are black

  // Row `row` counted from the top of the image.
  const uint8_t* RowBytes(int row) const {
    const int stored = topDown ? row : height - 1 - row;
    return bits + static_cast<size_t>(stored) * stride;
  }
  bool IsBlackAndWhite() const;  // 1 bit per pixel with the table black, white
};

// Reads the header and colour table at `info` (a BITMAPINFOHEADER or a larger version, BI_RGB,
// 1, 4, 8, 24 or 32 bits per pixel, DIB_RGB_COLORS); `bits` becomes the rows. False for any other
// format, or when header and table do not fit in the `available` bytes at `info`.
bool ReadDib(const BITMAPINFO* info, const void* bits, DibView& dib,
             size_t available = std::numeric_limits<size_t>::max());

// Decodes `count` pixels of image row `row` (from the top), starting at column `x`.
void DecodeRow(const DibView& dib, int row, int x, int count, Pixel* out);

// A rectangle of the image in top-down image coordinates.
struct SourceRect {
  int x;
  int y;
  int width;
  int height;
};

// Draws `source` of the DIB into the logical rectangle at (x, y) of size width x height of `dc`,
// stretching as needed with the DC's stretch mode, and clipped as the DC clips. Sizes are
// positive. False when `source` lies wholly outside the image.
bool DrawDib(DeviceContext& dc, int x, int y, int width, int height, const DibView& dib,
             const SourceRect& source);

}  // namespace gdi
