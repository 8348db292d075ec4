#include "platform/gdi/region.h"

#include <algorithm>

#include "platform/gdi/rect.h"

namespace gdi {
namespace {

// Appends to `out` the parts of `a` outside `b`: at most a band above, a band below and the two
// pieces left and right of `b` between them.
void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  const RECT common = CommonPart(a, b);
  if (IsEmptyRect(common)) {
    out.push_back(a);
    return;
  }
  const RECT pieces[] = {
      {a.left, a.top, a.right, common.top},
      {a.left, common.bottom, a.right, a.bottom},
      {a.left, common.top, common.left, common.bottom},
      {common.right, common.top, a.right, common.bottom},
  };
  for (const RECT& piece : pieces) {
    if (!IsEmptyRect(piece)) out.push_back(piece);
  }
}

// Two disjoint rectangles that share a whole edge form one rectangle.
bool TryMerge(RECT& a, const RECT& b) {
  if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
    a.left = std::min(a.left, b.left);
    a.right = std::max(a.right, b.right);
    return true;
  }
  if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
    a.top = std::min(a.top, b.top);
    a.bottom = std::max(a.bottom, b.bottom);
    return true;
  }
  return false;
}

// Keeps the list short: merges neighbours until no two rectangles share a whole edge.
void Coalesce(std::vector<RECT>& rects) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (TryMerge(rects[i], rects[j])) {
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
  }
}

}  // namespace

Region::Region(const RECT& rect) { Add(rect); }

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = rects_.front();
  for (const RECT& r : rects_) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

bool Region::Contains(POINT point) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
  });
}

void Region::Add(const RECT& rect) {
  if (IsEmptyRect(rect)) return;
  std::vector<RECT> pieces{rect};
  for (const RECT& existing : rects_) {
    std::vector<RECT> outside;
    for (const RECT& piece : pieces) AppendDifference(piece, existing, outside);
    pieces.swap(outside);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
  Coalesce(rects_);
}

void Region::Add(const Region& other) {
  const std::vector<RECT> added = other.rects_;  // `other` may be this region
  for (const RECT& r : added) Add(r);
}

void Region::Subtract(const RECT& rect) {
  if (IsEmptyRect(rect)) return;
  std::vector<RECT> remaining;
  for (const RECT& r : rects_) AppendDifference(r, rect, remaining);
  rects_.swap(remaining);
  Coalesce(rects_);
}

void Region::Subtract(const Region& other) {
  const std::vector<RECT> removed = other.rects_;  // `other` may be this region
  for (const RECT& r : removed) Subtract(r);
}

void Region::Intersect(const RECT& rect) {
  std::vector<RECT> inside;
  for (const RECT& r : rects_) {
    const RECT common = CommonPart(r, rect);
    if (!IsEmptyRect(common)) inside.push_back(common);
  }
  rects_.swap(inside);
  Coalesce(rects_);
}

void Region::Intersect(const Region& other) {
  std::vector<RECT> inside;
  for (const RECT& r : rects_) {
    for (const RECT& o : other.rects_) {
      const RECT common = CommonPart(r, o);
      if (!IsEmptyRect(common)) inside.push_back(common);
    }
  }
  rects_.swap(inside);
  Coalesce(rects_);
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

}  // namespace gdi
