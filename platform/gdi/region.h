// A set of pixels made of non-overlapping rectangles: update regions, visible regions, clipping.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);

  bool IsEmpty() const { return rects_.empty(); }
  RECT Bounds() const;  // all zero when empty
  bool Contains(POINT point) const;
  const std::vector<RECT>& Rects() const { return rects_; }

  void Clear() { rects_.clear(); }
  void Add(const RECT& rect);
  void Add(const Region& other);
  void Subtract(const RECT& rect);
  void Subtract(const Region& other);
  void Intersect(const RECT& rect);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);

 private:
  std::vector<RECT> rects_;  // disjoint, none empty
};

}  // namespace gdi
