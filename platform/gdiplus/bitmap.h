// For the family's own code: what a GDI+ bitmap holds.
#pragma once

#include <map>
#include <vector>

#include "platform/gdiplus/gdiplus.h"

namespace gdiplus {

class Bitmap : public Gdiplus::GpBitmap {
 public:
  Bitmap(int width, int height, int stride, const BYTE* scan0)
      : width(width), height(height), stride(stride), scan0(scan0) {}

  const int width;
  const int height;
  const int stride;   // bytes from one row to the next, negative for rows bottom first
  const BYTE* scan0;  // the caller's, 24 bits a pixel, blue first
  std::map<PROPID, std::vector<BYTE>> properties;  // each item's value
};

}  // namespace gdiplus
