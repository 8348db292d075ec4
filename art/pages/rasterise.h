// Renders a page SVG to 1-bit line art.
#pragma once

#include <string>

#include "art/pages/line_art.h"

namespace pageart {

// Paper pockets smaller than this, left inside line joins by anti-aliasing, become outline.
constexpr int kSpecklePixels = 12;

// Paper narrower than a child can hit and smaller than this, a wedge where lines meet at a sharp
// angle or a short strip between two lines, becomes outline too. Larger narrow regions are
// left for the page check to refuse.
constexpr int kSliverPixels = 150;

// Renders the 844 x 588 SVG at path on white and thresholds it at half coverage: a pixel darker
// than mid-grey is outline. Then removes speckle and slivers. Returns false with a reason on
// failure.
bool RasteriseSvg(const std::string& path, LineArt* art, std::string* error);

// Writes the line art as a black-on-white PNG.
bool WriteLineArtPng(const LineArt& art, const std::string& path);

}  // namespace pageart
