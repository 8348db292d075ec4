// Renders a page SVG to 1-bit line art.
#pragma once

#include <string>

#include "art/pages/line_art.h"

namespace pageart {

// Paper pockets smaller than this, left inside line joins by anti-aliasing, become outline.
constexpr int kSpecklePixels = 12;

// Renders the 844 x 588 SVG at path on white and thresholds it at half coverage: a pixel darker
// than mid-grey is outline. Then removes speckle. Returns false with a reason on failure.
bool RasteriseSvg(const std::string& path, LineArt* art, std::string* error);

// Writes the line art as a black-on-white PNG.
bool WriteLineArtPng(const LineArt& art, const std::string& path);

}  // namespace pageart
