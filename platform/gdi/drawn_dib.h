// A DIB drawn one to one onto the screen, again and again where the screen shows it already (a
// page drawn whole at every frame of its fill): the screen keeps the bytes of the DIB it drew
// last over the area and its colour table, until something else draws there; drawn there again,
// only the bytes that differ are decoded, drawn and noted as changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/screen.h"

namespace gdi {

struct DrawnDib {
  RECT area;                 // the screen pixels it covers
  LONG imageLeft, imageTop;  // where the image's top-left pixel lies on the screen
  int width, height, bitCount;
  bool topDown;
  Pixel palette[256];
  size_t byteLeft, rowBytes;  // the bytes of each image row that the area's columns take
  std::vector<uint8_t> rows;  // those bytes of the area's rows, in the DIB's order of rows
};

// Draws the DIB, its top-left pixel at (imageLeft, imageTop) on the screen, onto the screen's
// pixels in `area`, every one of which the drawing may reach.
void DrawDibOntoScreen(const RECT& area, const DibView& dib, LONG imageLeft, LONG imageTop);

}  // namespace gdi
