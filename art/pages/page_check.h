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

struct PageReport {
  int regionCount = 0;
  int smallestRegion = 0;
  double narrowestRegion = 0;  // the width (see RegionWidths) of the narrowest region
  double lineWidth = 0;
  std::vector<std::string> faults;    // rule breaks: the page is refused
  std::vector<std::string> warnings;  // worth a look, not refused
};

PageReport CheckPage(const LineArt& art);

// Writes the page with each region tinted in its own colour, regions that are too small in solid
// red and regions that are too narrow in solid orange.
bool WriteRegionMapPng(const LineArt& art, const std::string& path);

}  // namespace pageart
