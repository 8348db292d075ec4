// DCs that draw onto a raster of their own, such as a printer's page: drawing calls treat them
// like any other DC, and their owner reads the pixels when the page is done.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windef.h"

namespace gdi {

// A DC over a new white width x height raster, reporting that size as HORZRES and VERTRES and
// the resolution as LOGPIXELSX/Y. Deleted with DeleteDC. Null when the raster is too large.
HDC CreateRasterDC(int width, int height, int dotsPerInchX, int dotsPerInchY);

// Gives the DC a new white raster of the given size (a new page, or a new orientation); the
// handle stays the same. False when the size is refused or `dc` is no raster DC.
bool ResetRasterDC(HDC dc, int width, int height);

// The raster's pixels, 0x00RRGGBB, rows top-down; null when `dc` is no raster DC.
const uint32_t* RasterPixels(HDC dc, int* width, int* height);

// Takes the raster's pixels out of the DC, which keeps one white pixel to draw on until it is
// given a raster again, and goes on reporting its HORZRES and VERTRES. Empty when `dc` is no
// raster DC.
std::vector<uint32_t> TakeRasterPixels(HDC dc, int* width, int* height);

// A printer's sheet in its pixels: the printable area, the whole sheet, and the printable area's
// offset on it.
struct RasterSheet {
  int horzRes = 0;
  int vertRes = 0;
  int physicalWidth = 0;
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// Sets what HORZRES, VERTRES and the PHYSICAL... values report, whatever the raster's size: a
// printer DC reports its sheet between pages too, when it holds no page raster. False when `dc`
// is no raster DC.
bool SetRasterDCSheet(HDC dc, const RasterSheet& sheet);

}  // namespace gdi
