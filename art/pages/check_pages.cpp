// check_pages [--png DIR] [--solids LIST] PAGE.QL2...: reads each page as the program does, prints
// its region count, smallest region, narrowest region, line width, thinnest stroke and solid ink
// areas (LIST names the intended ones, see ReadIntendedSolids), and exits non-zero if any page
// breaks the rules.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/pages/line_art.h"
#include "art/pages/page_check.h"

namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
  const std::string base = BaseName(path);
  return base.substr(0, base.find_last_of('.'));
}

}  // namespace

int main(int argc, char** argv) {
  std::string pngDir, solidsList;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    if (std::strcmp(argv[first], "--png") == 0) {
      pngDir = argv[first + 1];
    } else if (std::strcmp(argv[first], "--solids") == 0) {
      solidsList = argv[first + 1];
    } else {
      break;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--png DIR] [--solids LIST] PAGE.QL2...\n", argv[0]);
    return 2;
  }
  int refused = 0;
  for (int i = first; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string name = BaseName(path);
    std::vector<uint8_t> bytes;
    pageart::LineArt art;
    std::string error;
    std::vector<pageart::IntendedSolid> solids;
    if (!pageart::ReadFileBytes(path, &bytes)) error = "cannot be read";
    if (error.empty() && !pageart::DecodePageFile(bytes, &art, &error))
      error = "bad page file: " + error;
    if (error.empty() && !solidsList.empty() &&
        !pageart::ReadIntendedSolids(solidsList, Stem(path), &solids, &error))
      error = "bad list of solids: " + error;
    if (!error.empty()) {
      std::printf("%s: FAILED: %s\n", name.c_str(), error.c_str());
      ++refused;
      continue;
    }
    const pageart::PageReport report = pageart::CheckPage(art, solids);
    std::printf(
        "%s: %d regions, smallest %d px, narrowest %.1f px wide, lines %.1f px, strokes %.1f px "
        "and up, %d solid(s)\n",
        name.c_str(), report.regionCount, report.smallestRegion, report.narrowestRegion,
        report.lineWidth, report.thinnestStroke, report.solidCount);
    for (const std::string& warning : report.warnings) {
      std::printf("%s: warning: %s\n", name.c_str(), warning.c_str());
    }
    for (const std::string& fault : report.faults) {
      std::printf("%s: FAILED: %s\n", name.c_str(), fault.c_str());
    }
    if (!report.faults.empty()) ++refused;
    if (!pngDir.empty() && !pageart::WriteRegionMapPng(art, pngDir + "/" + Stem(path) + ".png")) {
      std::printf("%s: cannot write its region map to %s\n", name.c_str(), pngDir.c_str());
      ++refused;
    }
  }
  if (refused > 0) {
    std::printf("%d of %d page(s) break the page rules\n", refused, argc - first);
    return 1;
  }
  return 0;
}
