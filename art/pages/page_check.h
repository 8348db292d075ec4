// The rules every colouring page must meet, measured with the fill's own region rule.
#pragma once

#include <string>
#include <vector>

#include "art/pages/line_art.h"
#include "art/pages/regions.h"

namespace pageart {

constexpr int kFewestRegions = 12;
constexpr int kMostRegions = 150;
constexpr int kSmallestRegion = 40;  // pixels
constexpr double kNarrowestRegion =
    8;  // pixels: the disc a region must hold, so a child can hit it
constexpr double kThinnestLine = 3;
constexpr double kThickestLine = 5;
constexpr int kSpeckPixels = 8;       // thin ink smaller than this is a step of a slanting edge
constexpr double kWidestStroke = 12;  // ink holding a wider disc is a solid area, not a stroke

// An ink area drawn solid on purpose (a balloon's knot), named by a point inside it.
struct IntendedSolid {
  int x = 0, y = 0;
};

struct PageReport {
  int regionCount = 0;
  int smallestRegion = 0;
  double narrowestRegion = 0;  // the width (see RegionWidths) of the narrowest region
  double lineWidth = 0;
  double thinnestStroke = 0;          // see MeasureInk
  int solidCount = 0;                 // solid ink areas, intended or not
  std::vector<std::string> faults;    // rule breaks: the page is refused
  std::vector<std::string> warnings;  // worth a look, not refused
};

// Refuses a stroke under kThinnestLine and a solid ink area not among the intended ones.
PageReport CheckPage(const LineArt& art, const std::vector<IntendedSolid>& intended = {});

// Reads the intended solids of one page from a list of lines "PAGE X Y what it is" ("#" starts a
// comment), PAGE being the page's name without its extension. Returns false if a line is malformed.
bool ReadIntendedSolids(const std::string& listPath, const std::string& page,
                        std::vector<IntendedSolid>* solids, std::string* error);

// Writes the page with each region tinted in its own colour, regions that are too small in solid
// red and regions that are too narrow in solid orange.
bool WriteRegionMapPng(const LineArt& art, const std::string& path);

}  // namespace pageart
