#include "art/pages/regions.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace pageart {

Regions FindRegions(const LineArt& art) {
  Regions regions;
  regions.label.assign(art.outline.size(), -1);
  std::deque<int> queue;
  for (size_t start = 0; start < art.outline.size(); ++start) {
    if (art.outline[start] || regions.label[start] >= 0) continue;
    const int region = int(regions.size.size());
    int count = 0;
    regions.label[start] = region;
    queue.push_back(int(start));
    while (!queue.empty()) {
      const int at = queue.front();
      queue.pop_front();
      ++count;
      const int x = at % art.width;
      const int y = at / art.width;
      const auto visit = [&](int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= art.width || ny >= art.height) return;
        const int n = ny * art.width + nx;
        if (art.outline[n] || regions.label[n] >= 0) return;
        regions.label[n] = region;
        queue.push_back(n);
      };
      visit(x, y - 1);
      visit(x, y + 1);
      visit(x - 1, y);
      visit(x + 1, y);
    }
    regions.size.push_back(count);
  }
  return regions;
}

int FillRegionsSmallerThan(LineArt* art, int minPixels) {
  const Regions regions = FindRegions(*art);
  for (size_t i = 0; i < art->outline.size(); ++i) {
    const int region = regions.label[i];
    if (region >= 0 && regions.size[region] < minPixels) art->outline[i] = 1;
  }
  return int(std::count_if(regions.size.begin(), regions.size.end(),
                           [minPixels](int size) { return size < minPixels; }));
}

double TypicalLineWidth(const LineArt& art) {
  constexpr int kLongestRun = 64;  // runs along a line are long and never the shortest
  const auto run = [&art](int x, int y, int dx, int dy) {
    int length = 1;
    for (int sign : {-1, 1}) {
      for (int nx = x + sign * dx, ny = y + sign * dy;
           length < kLongestRun && nx >= 0 && ny >= 0 && nx < art.width && ny < art.height &&
           art.IsOutline(nx, ny);
           nx += sign * dx, ny += sign * dy) {
        ++length;
      }
    }
    return length;
  };
  std::vector<double> widths;
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      if (!art.IsOutline(x, y)) continue;
      const double straight = std::min(run(x, y, 1, 0), run(x, y, 0, 1));
      const double diagonal = std::min(run(x, y, 1, 1), run(x, y, 1, -1)) * std::sqrt(2.0);
      widths.push_back(std::min(straight, diagonal));
    }
  }
  if (widths.empty()) return 0;
  std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
  return widths[widths.size() / 2];
}

}  // namespace pageart
