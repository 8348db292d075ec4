#include "platform/gdi/changed_area.h"

#include <algorithm>

#include "platform/gdi/rect.h"

namespace gdi {
namespace {

long Area(const RECT& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); }

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The pixels that joining the two would cover that neither does (negative when they overlap).
long JoinCost(const RECT& a, const RECT& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

}  // namespace

ChangedArea::ChangedArea(int height) : bands_((height + kBandRows - 1) / kBandRows) {}

bool ChangedArea::IsEmpty() const { return count_ == 0; }

void ChangedArea::Add(const RECT& rect) {
  if (IsEmptyRect(rect)) return;
  const int first = std::max(0, static_cast<int>(rect.top) / kBandRows);
  const int last =
      std::min(static_cast<int>(bands_.size()) - 1, static_cast<int>(rect.bottom - 1) / kBandRows);
  for (int band = first; band <= last; ++band) {
    const RECT rows{rect.left, band * kBandRows, rect.right, (band + 1) * kBandRows};
    AddToBand(bands_[band], CommonPart(rect, rows));
  }
}

void ChangedArea::AddToBand(std::vector<RECT>& band, const RECT& part) {
  // The latest rectangles first: drawing tends to go on where it was.
  size_t cheapest = band.size();
  long cheapestCost = 0;
  for (size_t at = band.size(); at-- > 0;) {
    const long cost = JoinCost(band[at], part);
    if (cost <= kSlack) {
      band[at] = Union(band[at], part);
      return;
    }
    if (cheapest == band.size() || cost < cheapestCost) {
      cheapest = at;
      cheapestCost = cost;
    }
  }
  if (band.size() < kMostInBand) {
    band.push_back(part);
    ++count_;
  } else {
    band[cheapest] = Union(band[cheapest], part);
  }
}

std::vector<RECT> ChangedArea::Take() {
  std::vector<RECT> taken;
  for (std::vector<RECT>& band : bands_) {
    for (const RECT& part : band) {
      // Joined to a rectangle of the same columns that ends where this band begins.
      auto joined = std::find_if(taken.rbegin(), taken.rend(), [&part](const RECT& r) {
        return r.left == part.left && r.right == part.right && r.bottom == part.top;
      });
      if (joined != taken.rend() && part.top % kBandRows == 0) {
        joined->bottom = part.bottom;
      } else {
        taken.push_back(part);
      }
    }
    band.clear();
  }
  count_ = 0;
  return taken;
}

}  // namespace gdi
