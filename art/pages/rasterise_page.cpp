// rasterise_page IN.svg OUT.QL2 [--png OUT.png]: renders one page SVG to a 1-bit page file.
#include <cstdio>
#include <cstring>
#include <string>

#include "art/pages/line_art.h"
#include "art/pages/rasterise.h"

int main(int argc, char** argv) {
  const bool withPng = argc == 5 && std::strcmp(argv[3], "--png") == 0;
  if (argc != 3 && !withPng) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.QL2 [--png OUT.png]\n", argv[0]);
    return 2;
  }
  pageart::LineArt art;
  std::string error;
  if (!pageart::RasteriseSvg(argv[1], &art, &error)) {
    std::fprintf(stderr, "rasterise_page: %s\n", error.c_str());
    return 1;
  }
  if (!pageart::WriteFileBytes(argv[2], pageart::EncodePageFile(art))) {
    std::fprintf(stderr, "rasterise_page: cannot write %s\n", argv[2]);
    return 1;
  }
  if (withPng && !pageart::WriteLineArtPng(art, argv[4])) {
    std::fprintf(stderr, "rasterise_page: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
