#include "art/pages/ink.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "art/pages/regions.h"

namespace pageart {
namespace {

// The squared distance, in half-pixel lattice steps, from each lattice point to the nearest point
// touching paper: lattice point (i, j) sits at page point (i / 2, j / 2), so a point's distance in
// steps is the diameter in pixels of the largest disc of ink centred there. Beyond the page's edge
// lies ink when edgeIsInk, paper otherwise.
std::vector<double> InkDistances(const LineArt& art, int columns, int rows, bool edgeIsInk) {
  const auto isInk = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= art.width || y >= art.height) return edgeIsInk;
    return art.IsOutline(x, y);
  };
  std::vector<double> squared(size_t(columns) * rows, 0.0);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const int left = i == 0 ? -1 : (i - 1) / 2, top = j == 0 ? -1 : (j - 1) / 2;
      bool ink = true;
      for (int y = top; y <= j / 2 && ink; ++y) {
        for (int x = left; x <= i / 2 && ink; ++x) ink = isInk(x, y);
      }
      squared[size_t(j) * columns + i] = ink ? kFar : 0.0;
    }
  }
  SquaredDistanceTransform(columns, rows, &squared);
  return squared;
}

// Collects the 8-connected groups of marked cells of a columns x rows grid.
std::vector<std::vector<int>> Groups(const std::vector<bool>& marked, int columns, int rows) {
  std::vector<std::vector<int>> groups;
  std::vector<bool> seen(marked.size(), false);
  std::deque<int> queue;
  for (size_t start = 0; start < marked.size(); ++start) {
    if (!marked[start] || seen[start]) continue;
    groups.emplace_back();
    seen[start] = true;
    queue.push_back(int(start));
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      groups.back().push_back(at);
      const int x = at % columns, y = at / columns;
      for (int ny = std::max(0, y - 1); ny <= std::min(rows - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(columns - 1, x + 1); ++nx) {
          const int n = ny * columns + nx;
          if (marked[n] && !seen[n]) {
            seen[n] = true;
            queue.push_back(n);
          }
        }
      }
    }
  }
  return groups;
}

}  // namespace

InkMeasures MeasureInk(const LineArt& art, double thinnest, int speckPixels, double widestStroke) {
  const int columns = 2 * art.width + 1, rows = 2 * art.height + 1;
  // A stroke the page's edge cuts is cut, not thin; ink along the edge is no solid for that.
  const std::vector<double> reaching = InkDistances(art, columns, rows, true);
  const std::vector<double> squared = InkDistances(art, columns, rows, false);
  // A disc narrower than thinnest reaches at most thinnest steps from its centre, so the discs
  // that decide whether a pixel is thin are centred within that reach of the pixel's centre.
  const int reach = int(std::ceil(thinnest));
  std::vector<double> width(art.outline.size(), 0.0);
  std::vector<bool> thin(art.outline.size(), false);
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      if (!art.IsOutline(x, y)) continue;
      const int ci = 2 * x + 1, cj = 2 * y + 1;
      double widest = 0;
      for (int j = std::max(0, cj - reach); j <= std::min(rows - 1, cj + reach); ++j) {
        for (int i = std::max(0, ci - reach); i <= std::min(columns - 1, ci + reach); ++i) {
          const double d = reaching[size_t(j) * columns + i];
          const double apart = double(i - ci) * (i - ci) + double(j - cj) * (j - cj);
          if (apart < d) widest = std::max(widest, std::sqrt(d));
        }
      }
      width[size_t(y) * art.width + x] = widest;
      thin[size_t(y) * art.width + x] = widest < thinnest;
    }
  }
  InkMeasures measures;
  measures.thinnestStroke = thinnest;
  std::vector<bool> speck(art.outline.size(), false);
  for (const std::vector<int>& group : Groups(thin, art.width, art.height)) {
    if (int(group.size()) < speckPixels) {
      for (int at : group) speck[at] = true;
      continue;
    }
    Hairline hairline;
    hairline.x = group.front() % art.width;
    hairline.y = group.front() / art.width;
    hairline.pixels = int(group.size());
    for (int at : group) hairline.width = std::max(hairline.width, width[at]);
    measures.hairlines.push_back(hairline);
  }
  double narrowest = kFar;
  for (size_t at = 0; at < art.outline.size(); ++at) {
    if (art.outline[at] && !speck[at]) narrowest = std::min(narrowest, width[at]);
  }
  if (narrowest < kFar) measures.thinnestStroke = narrowest;

  std::vector<bool> wide(squared.size(), false);
  for (size_t at = 0; at < squared.size(); ++at)
    wide[at] = squared[at] > widestStroke * widestStroke;
  for (const std::vector<int>& group : Groups(wide, columns, rows)) {
    SolidArea area{art.width, art.height, 0, 0};
    for (int at : group) {
      const double radius = std::sqrt(squared[at]) / 2;  // in pixels
      const double cx = (at % columns) / 2.0, cy = (at / columns) / 2.0;
      area.left = std::min(area.left, int(std::floor(cx - radius)));
      area.top = std::min(area.top, int(std::floor(cy - radius)));
      area.right = std::max(area.right, int(std::ceil(cx + radius)) - 1);
      area.bottom = std::max(area.bottom, int(std::ceil(cy + radius)) - 1);
    }
    measures.solids.push_back(area);
  }
  return measures;
}

}  // namespace pageart
