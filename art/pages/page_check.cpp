#include "art/pages/page_check.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "art/pages/ink.h"

namespace pageart {
namespace {

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

PageReport CheckPage(const LineArt& art, const std::vector<IntendedSolid>& intended) {
  PageReport report;
  if (art.width != kPageWidth || art.height != kPageHeight) {
    report.faults.push_back(Format("page is %d x %d, not 844 x 588", art.width, art.height));
  }
  const Regions regions = FindRegions(art);
  report.regionCount = int(regions.size.size());
  report.smallestRegion =
      regions.size.empty() ? 0 : *std::min_element(regions.size.begin(), regions.size.end());
  if (report.regionCount < kFewestRegions || report.regionCount > kMostRegions) {
    report.faults.push_back(
        Format("%d regions, outside %d..%d", report.regionCount, kFewestRegions, kMostRegions));
  }
  // Name each region that is too small by its first pixel, top-down, so it can be found.
  std::vector<bool> named(regions.size.size(), false);
  for (size_t i = 0; i < regions.label.size(); ++i) {
    const int region = regions.label[i];
    if (region < 0 || named[region] || regions.size[region] >= kSmallestRegion) continue;
    named[region] = true;
    report.faults.push_back(Format("region of %d px (under %d) at (%d, %d)", regions.size[region],
                                   kSmallestRegion, int(i % art.width), int(i / art.width)));
  }
  const std::vector<double> widths = RegionWidths(art, regions);
  report.narrowestRegion = widths.empty() ? 0 : *std::min_element(widths.begin(), widths.end());
  std::vector<bool> namedNarrow(widths.size(), false);
  for (size_t i = 0; i < regions.label.size(); ++i) {
    const int region = regions.label[i];
    if (region < 0 || namedNarrow[region] || widths[region] >= kNarrowestRegion) continue;
    namedNarrow[region] = true;
    report.faults.push_back(Format("region of %d px only %.1f px wide (under %.0f) at (%d, %d)",
                                   regions.size[region], widths[region], kNarrowestRegion,
                                   int(i % art.width), int(i / art.width)));
  }
  report.lineWidth = TypicalLineWidth(art);
  if (report.lineWidth < kThinnestLine || report.lineWidth > kThickestLine) {
    report.warnings.push_back(Format("typical line width %d px, outside %d..%d",
                                     int(report.lineWidth + 0.5), int(kThinnestLine),
                                     int(kThickestLine)));
  }
  const InkMeasures ink = MeasureInk(art, kThinnestLine, kSpeckPixels, kWidestStroke);
  report.thinnestStroke = ink.thinnestStroke;
  for (const Hairline& hairline : ink.hairlines) {
    report.faults.push_back(Format("stroke only %.1f px wide (under %.0f) over %d px at (%d, %d)",
                                   hairline.width, kThinnestLine, hairline.pixels, hairline.x,
                                   hairline.y));
  }
  report.solidCount = int(ink.solids.size());
  std::vector<bool> found(intended.size(), false);
  for (const SolidArea& area : ink.solids) {
    bool isIntended = false;
    for (size_t i = 0; i < intended.size(); ++i) {
      if (!area.Holds(intended[i].x, intended[i].y)) continue;
      found[i] = true;
      isIntended = true;
    }
    if (isIntended) continue;
    report.faults.push_back(Format("solid ink (%d, %d) to (%d, %d), not a stroke nor listed",
                                   area.left, area.top, area.right, area.bottom));
  }
  for (size_t i = 0; i < intended.size(); ++i) {
    if (found[i]) continue;
    report.warnings.push_back(
        Format("no solid ink at the listed (%d, %d)", intended[i].x, intended[i].y));
  }
  return report;
}

bool ReadIntendedSolids(const std::string& listPath, const std::string& page,
                        std::vector<IntendedSolid>* solids, std::string* error) {
  std::ifstream in(listPath);
  if (!in) {
    *error = listPath + " cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string name;
    IntendedSolid solid;
    if (!(fields >> name)) continue;
    if (!(fields >> solid.x >> solid.y)) {
      *error = Format("%s line %d: not \"PAGE X Y what\"", listPath.c_str(), number);
      return false;
    }
    if (name == page) solids->push_back(solid);
  }
  return true;
}

bool WriteRegionMapPng(const LineArt& art, const std::string& path) {
  const Regions regions = FindRegions(art);
  const std::vector<double> widths = RegionWidths(art, regions);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, art.width, art.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < art.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < art.width; ++x) {
      const int region = regions.label[size_t(y) * art.width + x];
      if (region < 0) {
        row[x] = 0;
      } else if (regions.size[region] < kSmallestRegion) {
        row[x] = 0xFF0000;
      } else if (widths[region] < kNarrowestRegion) {
        row[x] = 0xFF8000;
      } else {
        // A light tint per region: a multiplicative hash picks the hue.
        const uint32_t hash = uint32_t(region + 1) * 2654435761u;
        row[x] = (0x90 + (hash >> 24) % 0x70) << 16 | (0x90 + (hash >> 16 & 0xFF) % 0x70) << 8 |
                 (0x90 + (hash >> 8 & 0xFF) % 0x70);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace pageart
