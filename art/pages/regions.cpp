#include "art/pages/regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

namespace {

// One line of the exact squared Euclidean distance transform (Felzenszwalb and Huttenlocher):
// d[q] = min over p of (q - p)^2 + f[p], with f 0 at blocked points and kFar elsewhere.
void DistanceAlongLine(const std::vector<double>& f, std::vector<double>* d) {
  const int n = int(f.size());
  std::vector<int> parabola(n);
  std::vector<double> from(n + 1);
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (f[q] >= kFar) continue;
    double s = -kFar;
    while (k >= 0) {
      const int p = parabola[k];
      s = ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
      if (s > from[k]) break;
      --k;
    }
    parabola[++k] = q;
    from[k] = k == 0 ? -kFar : s;
    from[k + 1] = kFar;
  }
  for (int q = 0, j = 0; q < n; ++q) {
    if (k < 0) {
      (*d)[q] = kFar;
      continue;
    }
    while (from[j + 1] < q) ++j;
    const int p = parabola[j];
    (*d)[q] = double(q - p) * (q - p) + f[p];
  }
}

}  // namespace

void SquaredDistanceTransform(int columns, int rows, std::vector<double>* squared) {
  std::vector<double> line(rows), distance(rows);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) line[j] = (*squared)[size_t(j) * columns + i];
    DistanceAlongLine(line, &distance);
    for (int j = 0; j < rows; ++j) (*squared)[size_t(j) * columns + i] = distance[j];
  }
  line.resize(columns);
  distance.resize(columns);
  for (int j = 0; j < rows; ++j) {
    const auto row = squared->begin() + std::ptrdiff_t(j) * columns;
    std::copy(row, row + columns, line.begin());
    DistanceAlongLine(line, &distance);
    std::copy(distance.begin(), distance.end(), row);
  }
}

std::vector<double> RegionWidths(const LineArt& art, const Regions& regions) {
  // Lattice point (i, j) sits at page point (i / 2, j / 2), pixel (x, y) covering [x, x + 1] x
  // [y, y + 1]. A point is free when every pixel it touches is paper (and so of one region).
  const int columns = 2 * art.width + 1, rows = 2 * art.height + 1;
  const auto regionAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= art.width || y >= art.height) return -1;
    return regions.label[size_t(y) * art.width + x];
  };
  std::vector<int> owner(size_t(columns) * rows, -1);
  std::vector<double> squared(owner.size(), 0.0);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const int left = i == 0 ? -1 : (i - 1) / 2, top = j == 0 ? -1 : (j - 1) / 2;
      int region = regionAt(left, top);
      for (int y = top; y <= j / 2 && region >= 0; ++y) {
        for (int x = left; x <= i / 2 && region >= 0; ++x) {
          if (regionAt(x, y) < 0) region = -1;
        }
      }
      owner[size_t(j) * columns + i] = region;
      squared[size_t(j) * columns + i] = region < 0 ? 0.0 : kFar;
    }
  }
  SquaredDistanceTransform(columns, rows, &squared);
  std::vector<double> widths(regions.size.size(), 0.0);
  for (size_t at = 0; at < owner.size(); ++at) {
    // Half-pixel lattice steps: the distance in steps is the radius in pixels times two.
    if (owner[at] >= 0) widths[owner[at]] = std::max(widths[owner[at]], std::sqrt(squared[at]));
  }
  return widths;
}

int FillSlivers(LineArt* art, double minWidth, int maxPixels) {
  const Regions regions = FindRegions(*art);
  const std::vector<double> widths = RegionWidths(*art, regions);
  const auto isSliver = [&](int region) {
    return widths[region] < minWidth && regions.size[region] < maxPixels;
  };
  for (size_t i = 0; i < art->outline.size(); ++i) {
    if (regions.label[i] >= 0 && isSliver(regions.label[i])) art->outline[i] = 1;
  }
  int turned = 0;
  for (size_t region = 0; region < widths.size(); ++region) turned += isSliver(int(region));
  return turned;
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
