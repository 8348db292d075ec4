// The parts of a raster drawn on since they were last taken, as rectangles: the raster is cut into
// bands of rows, and within a band each drawing's part joins a rectangle kept there when that adds
// little area they did not cover, so that the pixels handed on stay close to those drawn (a fill's
// edges, a pixel, a button) while each band keeps only a few rectangles.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace gdi {

class ChangedArea {
 public:
  explicit ChangedArea(int height);
  void Add(const RECT& rect);  // an empty one is passed over
  bool IsEmpty() const;
  // The rectangles kept, the parts of one drawing in bands one below the other joined again; and
  // none from now on.
  std::vector<RECT> Take();

 private:
  static constexpr int kBandRows = 16;
  // A join may cover this many pixels that neither rectangle covered.
  static constexpr long kSlack = 64;
  static constexpr size_t kMostInBand = 8;
  void AddToBand(std::vector<RECT>& band, const RECT& part);
  std::vector<std::vector<RECT>> bands_;
  int count_ = 0;  // rectangles kept in all bands
};

}  // namespace gdi
