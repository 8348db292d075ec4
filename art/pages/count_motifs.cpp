// count_motifs PAGE.svg...: counts the pages that use each motif of motifs.svg (the sun and the
// cloud) and fails if more than eight share one, so that the book does not repeat one setting.
// A page that draws the motif of its own (the eight-ray sun, rays as eight short strokes; the
// cloud's outline) counts as using it.
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMostPagesPerMotif = 8;

struct Motif {
  const char* name;
  std::string use;     // the reference a page makes to the shared symbol
  std::regex ownCopy;  // a drawing of the motif of the page's own
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PAGE.svg...\n", argv[0]);
    return 2;
  }
  const std::string number = "-?[0-9.]+";
  const std::string point = " ?" + number + " " + number;
  std::string rays = "d=\"M" + point + " V" + number + " M" + point + " V" + number;
  rays += " M" + point + " H" + number + " M" + point + " H" + number;
  for (int i = 0; i < 4; ++i) rays += " M" + point + " L" + point;
  // The cloud: four bumps over a flat bottom, the last bump coming straight down onto it.
  const std::string cloud = "d=\"M" + number + " (" + number + ") C" + number + " \\1( " + number +
                            "){4}( C" + number + "( " + number + "){5}){2} C(" + number + ") " +
                            number + " \\5 \\1 " + number + " \\1 Z\"";
  const std::vector<Motif> motifs = {
      {"sun", "motifs.svg#sun", std::regex(rays + "\"")},
      {"cloud", "motifs.svg#cloud", std::regex(cloud)},
  };
  int failed = 0;
  for (const Motif& motif : motifs) {
    std::string pages;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i]);
      if (!in) {
        std::printf("%s: cannot be read\n", argv[i]);
        return 1;
      }
      std::stringstream text;
      text << in.rdbuf();
      const std::string svg = text.str();
      if (svg.find(motif.use) == std::string::npos && !std::regex_search(svg, motif.ownCopy))
        continue;
      ++count;
      const std::string path = argv[i];
      pages += " " + path.substr(path.find_last_of('/') + 1);
    }
    const bool tooMany = count > kMostPagesPerMotif;
    failed += tooMany;
    std::printf("%s: on %d page(s), at most %d:%s%s\n", motif.name, count, kMostPagesPerMotif,
                pages.c_str(), tooMany ? "  FAILED: too many" : "");
  }
  return failed == 0 ? 0 : 1;
}
