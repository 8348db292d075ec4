#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/drawing.h"
#include "platform/gdi/drawn_dib.h"

namespace gdi {
namespace {

Pixel PixelFromQuad(const RGBQUAD& quad) {
  return (static_cast<Pixel>(quad.rgbRed) << 16) | (static_cast<Pixel>(quad.rgbGreen) << 8) |
         quad.rgbBlue;
}

// For each destination index along one axis, the source indices it takes: the one under the
// destination pixel's centre (the pixel Windows repeats when enlarging), or when shrinking with a
// combining mode the whole run it covers. Indices are of the image, cut to it; a count of 0 means
// no source pixel lies inside the image.
struct AxisMap {
  std::vector<int> first;
  std::vector<int> count;

  AxisMap(int destStart, int destEnd, int destLength, int sourceStart, int sourceLength,
          int imageLength, bool boxes)
      : first(static_cast<size_t>(destEnd - destStart)), count(first.size()) {
    for (int i = destStart; i < destEnd; ++i) {
      int64_t begin;
      int64_t end;
      if (boxes) {
        begin = sourceStart + int64_t{i} * sourceLength / destLength;
        end = sourceStart + int64_t{i + 1} * sourceLength / destLength;
      } else {
        begin = sourceStart + (2 * int64_t{i} + 1) * sourceLength / (2 * int64_t{destLength});
        end = begin + 1;
      }
      begin = std::max<int64_t>(begin, 0);
      end = std::min<int64_t>(end, imageLength);
      first[i - destStart] = static_cast<int>(begin);
      count[i - destStart] = end > begin ? static_cast<int>(end - begin) : 0;
    }
  }

  // The first and one past the last index with a source: the map is monotonic, so those between
  // have one too.
  std::pair<int, int> DrawnRange() const {
    int begin = 0;
    int end = static_cast<int>(count.size());
    while (begin < end && count[begin] == 0) ++begin;
    while (end > begin && count[end - 1] == 0) --end;
    return {begin, end};
  }

  // The image indices used by [begin, end).
  std::pair<int, int> SourceSpan(int begin, int end) const {
    return {first[begin], first[end - 1] + count[end - 1]};
  }
};

// Combines a box of source pixels by the stretch mode, as Windows does when shrinking:
// BLACKONWHITE keeps the AND of the colours, WHITEONBLACK the OR, HALFTONE the average
// (COLORONCOLOR never has boxes) (test: ShrinkingCombinesPixelsByTheStretchMode).
Pixel CombineBox(const Pixel* topLeft, size_t stride, int columns, int rows, int mode) {
  if (columns == 1 && rows == 1) return *topLeft;
  if (mode == HALFTONE) {
    uint32_t red = 0, green = 0, blue = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const Pixel p = topLeft[r * stride + c];
        red += (p >> 16) & 0xFF;
        green += (p >> 8) & 0xFF;
        blue += p & 0xFF;
      }
    }
    const uint32_t n = static_cast<uint32_t>(columns * rows);
    return ((red + n / 2) / n) << 16 | ((green + n / 2) / n) << 8 | (blue + n / 2) / n;
  }
  Pixel combined = mode == WHITEONBLACK ? kBlack : kWhite;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Pixel p = topLeft[r * stride + c];
      combined = mode == WHITEONBLACK ? (combined | p) : (combined & p);
    }
  }
  return combined;
}

void ToMonochromeRow(Pixel* row, LONG count) {
  for (LONG i = 0; i < count; ++i) row[i] = ToMonochrome(row[i]);
}

// One to one: rows are decoded straight into the target.
void DrawUnscaled(DeviceContext& dc, const RECT& dest, const DibView& dib,
                  const SourceRect& source) {
  const LONG imageLeft = dest.left - source.x;
  const LONG imageTop = dest.top - source.y;
  const RECT image{imageLeft, imageTop, imageLeft + dib.width, imageTop + dib.height};
  Bitmap& target = *dc.target;
  const RECT area = CommonPart(CommonPart(dest, image), target.Bounds());
  if (target.screen != nullptr && IsWhollyDrawable(dc, area)) {
    DrawDibOntoScreen(area, dib, imageLeft, imageTop);
    return;
  }
  ForEachDrawable(dc, CommonPart(dest, image), [&](const RECT& part) {
    const LONG count = part.right - part.left;
    for (LONG y = part.top; y < part.bottom; ++y) {
      Pixel* out = target.Row(y) + part.left;
      DecodeRow(dib, y - imageTop, part.left - imageLeft, count, out);
      if (target.monochrome) ToMonochromeRow(out, count);
    }
  });
}

void DrawScaled(DeviceContext& dc, const RECT& dest, const DibView& dib, const SourceRect& source) {
  const RECT visible = CommonPart(dest, dc.target->Bounds());
  if (IsEmptyRect(visible)) return;
  const int width = dest.right - dest.left;
  const int height = dest.bottom - dest.top;
  const bool boxColumns = source.width > width && dc.stretchMode != COLORONCOLOR;
  const bool boxRows = source.height > height && dc.stretchMode != COLORONCOLOR;
  const AxisMap columns(visible.left - dest.left, visible.right - dest.left, width, source.x,
                        source.width, dib.width, boxColumns);
  const AxisMap rows(visible.top - dest.top, visible.bottom - dest.top, height, source.y,
                     source.height, dib.height, boxRows);
  const auto [columnBegin, columnEnd] = columns.DrawnRange();
  const auto [rowBegin, rowEnd] = rows.DrawnRange();
  if (columnBegin == columnEnd || rowBegin == rowEnd) return;

  // Decode once the part of the image that the drawn pixels use.
  const auto [spanLeft, spanRight] = columns.SourceSpan(columnBegin, columnEnd);
  const auto [spanTop, spanBottom] = rows.SourceSpan(rowBegin, rowEnd);
  const size_t spanWidth = static_cast<size_t>(spanRight - spanLeft);
  std::vector<Pixel> decoded(spanWidth * static_cast<size_t>(spanBottom - spanTop));
  for (int row = spanTop; row < spanBottom; ++row) {
    DecodeRow(dib, row, spanLeft, static_cast<int>(spanWidth),
              decoded.data() + (row - spanTop) * spanWidth);
  }

  const RECT drawn{visible.left + columnBegin, visible.top + rowBegin, visible.left + columnEnd,
                   visible.top + rowEnd};
  const bool nearest = !boxColumns && !boxRows;
  Bitmap& target = *dc.target;
  // Lambdas may not capture structured bindings before C++20.
  const auto sourceLeft = spanLeft;
  const auto sourceTop = spanTop;
  ForEachDrawable(dc, drawn, [&](const RECT& part) {
    const LONG count = part.right - part.left;
    for (LONG y = part.top; y < part.bottom; ++y) {
      const size_t r = static_cast<size_t>(y - visible.top);
      Pixel* out = target.Row(y) + part.left;
      if (nearest && y > part.top && rows.first[r] == rows.first[r - 1]) {
        std::memcpy(out, target.Row(y - 1) + part.left, static_cast<size_t>(count) * sizeof(Pixel));
        continue;
      }
      const Pixel* sourceRow = decoded.data() + (rows.first[r] - sourceTop) * spanWidth;
      for (LONG x = part.left; x < part.right; ++x) {
        const size_t c = static_cast<size_t>(x - visible.left);
        const Pixel* topLeft = sourceRow + (columns.first[c] - sourceLeft);
        out[x - part.left] = nearest ? *topLeft
                                     : CombineBox(topLeft, spanWidth, columns.count[c],
                                                  rows.count[r], dc.stretchMode);
      }
      if (target.monochrome) ToMonochromeRow(out, count);
    }
  });
}

}  // namespace

bool DibView::IsBlackAndWhite() const {
  return bitCount == 1 && palette[0] == kBlack && palette[1] == kWhite;
}

bool ReadDib(const BITMAPINFO* info, const void* bits, DibView& dib, size_t available) {
  if (info == nullptr || bits == nullptr || available < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, info, sizeof header);  // a packed resource need not be aligned
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biHeight == INT32_MIN || header.biPlanes != 1 || header.biCompression != BI_RGB) {
    return false;
  }
  switch (header.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  dib.width = header.biWidth;
  dib.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  dib.topDown = header.biHeight < 0;
  dib.bitCount = header.biBitCount;
  dib.stride = (static_cast<size_t>(dib.width) * dib.bitCount + 31) / 32 * 4;
  dib.bits = static_cast<const uint8_t*>(bits);

  const size_t fullTable = dib.bitCount <= 8 ? size_t{1} << dib.bitCount : 0;
  dib.tableEntries = header.biClrUsed != 0 ? std::min<size_t>(header.biClrUsed, 256) : fullTable;
  if (header.biSize > available || dib.tableEntries * sizeof(RGBQUAD) > available - header.biSize) {
    return false;
  }
  const size_t used = std::min(dib.tableEntries, fullTable);
  const auto* table = reinterpret_cast<const uint8_t*>(info) + header.biSize;
  std::fill(std::begin(dib.palette), std::end(dib.palette), kBlack);
  for (size_t i = 0; i < used; ++i) {
    RGBQUAD quad;
    std::memcpy(&quad, table + i * sizeof(RGBQUAD), sizeof quad);
    dib.palette[i] = PixelFromQuad(quad);
  }
  return true;
}

void DecodeRow(const DibView& dib, int row, int x, int count, Pixel* __restrict out) {
  const uint8_t* bytes = dib.RowBytes(row);
  switch (dib.bitCount) {
    case 32:
      std::memcpy(out, bytes + size_t{4} * x, size_t{4} * count);  // B, G, R, unused
      for (int i = 0; i < count; ++i) out[i] &= 0xFFFFFF;
      break;
    case 24:
      bytes += size_t{3} * x;
      for (int i = 0; i < count; ++i, bytes += 3) {
        out[i] =
            bytes[0] | (static_cast<Pixel>(bytes[1]) << 8) | (static_cast<Pixel>(bytes[2]) << 16);
      }
      break;
    case 8: {
      bytes += x;
      const Pixel* palette = dib.palette;
      for (int i = 0; i < count; ++i) out[i] = palette[bytes[i]];
      break;
    }
    case 4:
      for (int i = 0; i < count; ++i) {
        const int column = x + i;
        const uint8_t pair = bytes[column >> 1];
        out[i] = dib.palette[(column & 1) != 0 ? pair & 0x0F : pair >> 4];
      }
      break;
    case 1:
      for (int i = 0; i < count; ++i) {
        const int column = x + i;
        out[i] = dib.palette[(bytes[column >> 3] >> (7 - (column & 7))) & 1];
      }
      break;
  }
}

bool DrawDib(DeviceContext& dc, int x, int y, int width, int height, const DibView& dib,
             const SourceRect& source) {
  const RECT image{0, 0, dib.width, dib.height};
  const RECT wanted{source.x, source.y, source.x + source.width, source.y + source.height};
  if (IsEmptyRect(CommonPart(wanted, image))) return false;
  const RECT dest = ToDevice(dc, RECT{x, y, x + width, y + height});
  if (width == source.width && height == source.height) {
    DrawUnscaled(dc, dest, dib, source);
  } else {
    DrawScaled(dc, dest, dib, source);
  }
  return true;
}

}  // namespace gdi
