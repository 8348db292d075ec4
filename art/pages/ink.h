// The ink's own measures: each stroke's width, where a stroke is thinner than the rule, and where
// ink is a solid area rather than a stroke.
#pragma once

#include <vector>

#include "art/pages/line_art.h"

namespace pageart {

// A run of ink thinner than the rule: its first pixel, top-down, its pixel count and the width of
// its widest point.
struct Hairline {
  int x = 0, y = 0;
  int pixels = 0;
  double width = 0;
};

// Ink wider than a stroke in every direction: the box around it, edges included.
struct SolidArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct InkMeasures {
  double thinnestStroke = 0;  // the narrowest width of any ink outside specks along a line
  std::vector<Hairline> hairlines;
  std::vector<SolidArea> solids;
};

// The width of ink at a pixel is the diameter of the largest disc of ink that covers the pixel
// (pixels as unit squares, ink going on past the page's edge), so a straight band n pixels across
// measures n. Ink narrower than thinnest forms hairlines, except specks of fewer than speckPixels
// pixels (the steps of a slanting edge); ink that holds a disc wider than widestStroke, the page's
// edge counting as paper, is solid.
InkMeasures MeasureInk(const LineArt& art, double thinnest, int speckPixels, double widestStroke);

}  // namespace pageart
