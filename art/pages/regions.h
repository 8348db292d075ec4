// The paper regions of a page: the sets of non-outline pixels that one fill covers. A fill spreads
// from a pixel to its four neighbours (up, down, left, right) that are not outline, so two pixels
// touching only at a corner belong to different regions.
#pragma once

#include <vector>

#include "art/pages/line_art.h"

namespace pageart {

struct Regions {
  std::vector<int> label;  // per pixel: region number, or -1 for outline
  std::vector<int> size;   // per region number: its pixel count
};

Regions FindRegions(const LineArt& art);

// Turns every paper region smaller than minPixels into outline; returns how many it turned.
int FillRegionsSmallerThan(LineArt* art, int minPixels);

// Lattice points that are blocked hold 0, free ones kFar.
constexpr double kFar = 1e20;

// The exact squared Euclidean distance, in lattice steps, from each point of a columns x rows
// lattice to the nearest blocked point, in place.
void SquaredDistanceTransform(int columns, int rows, std::vector<double>* squared);

// Per region number: the diameter in pixels of the largest disc that fits inside the region,
// away from outline and from the page's edges. Pixels are unit squares; the disc's centre may lie
// on a pixel centre, an edge midpoint or a corner, so a straight band n pixels across measures n.
std::vector<double> RegionWidths(const LineArt& art, const Regions& regions);

// Turns every paper region narrower than minWidth (see RegionWidths) and smaller than maxPixels
// into outline; returns how many it turned.
int FillSlivers(LineArt* art, double minWidth, int maxPixels);

// The typical line width in pixels: the median, over outline pixels, of the shortest run of
// outline through the pixel along a row, a column or a diagonal (diagonals scaled by sqrt 2).
double TypicalLineWidth(const LineArt& art);

}  // namespace pageart
