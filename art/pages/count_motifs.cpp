// count_motifs PAGE.svg...: counts the pages that use each motif and fails if more share one than
// it allows, so that the book does not repeat one setting or filler. The sun and the cloud of
// motifs.svg, shared or drawn again (the eight-ray sun, rays as eight short strokes; the cloud's
// outline), may sit on eight pages; the small fillers, a daisy (five or more equal petal circles
// round a middle circle), "m" birds (two or more in one path), a crescent moon and a four-pane
// window (a rectangle crossed by one upright and one level bar), on four.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Motif {
  const char* name;
  int mostPages;
  std::function<bool(const std::string& svg)> isOn;
};

struct Circle {
  double x, y, r;
};

// A daisy: a circle after five or more circles of one radius whose centres lie at one distance
// from its own, all in a run of circles with nothing but white space between them.
bool HasDaisy(const std::string& svg) {
  static const std::regex run("(?:<circle [^>]*/>\\s*){6,}");
  static const std::regex circle("<circle cx=\"(-?[0-9.]+)\" cy=\"(-?[0-9.]+)\" r=\"([0-9.]+)\"/>");
  constexpr size_t kFewestPetals = 5;
  constexpr double kSpread = 2;  // pixels the petals' distances from the middle may differ by
  for (std::sregex_iterator r(svg.begin(), svg.end(), run), end; r != end; ++r) {
    const std::string text = r->str();
    std::vector<Circle> circles;
    for (std::sregex_iterator c(text.begin(), text.end(), circle); c != end; ++c) {
      circles.push_back({std::stod((*c)[1]), std::stod((*c)[2]), std::stod((*c)[3])});
    }
    for (size_t middle = kFewestPetals; middle < circles.size(); ++middle) {
      double nearest = 1e9, farthest = 0;
      for (size_t petal = middle; petal-- > 0;) {
        const Circle& p = circles[petal];
        if (p.r != circles[middle - 1].r) break;
        const double apart = std::hypot(p.x - circles[middle].x, p.y - circles[middle].y);
        nearest = std::min(nearest, apart);
        farthest = std::max(farthest, apart);
        const bool ring = nearest > 0 && farthest - nearest <= kSpread && farthest < 3 * p.r;
        if (!ring) break;
        if (middle - petal >= kFewestPetals) return true;
      }
    }
  }
  return false;
}

std::function<bool(const std::string&)> UsesOrDraws(const std::string& use,
                                                    const std::string& pattern) {
  const std::regex drawing(pattern);
  return [use, drawing](const std::string& svg) {
    return (!use.empty() && svg.find(use) != std::string::npos) || std::regex_search(svg, drawing);
  };
}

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
  // A bird: two humps from one level to the same level, their controls at one height.
  const std::string n = number;
  const std::string quadratic =
      "M" + n + " (" + n + ") Q" + n + " (" + n + ") " + n + " \\1 Q" + n + " \\2 " + n + " \\1";
  const std::string cubic = "M" + n + " (" + n + ") C" + n + " (" + n + ") " + n + " \\4 " + n +
                            " \\3 C" + n + " \\4 " + n + " \\4 " + n + " \\3";
  const std::string birds = "d=\"(?:" + quadratic + "|" + cubic + ") M";
  // The crescent: a large arc out and a smaller arc of the other sweep back to its start.
  const std::string moon = "d=\"M(" + n + ") (" + n + ") A" + n + " " + n + " 0 1 ([01]) " + n +
                           " " + n + " A" + n + " " + n + " 0 0 (?!\\3)[01] \\1 \\2 Z\"";
  const std::string window = "<rect [^>]*/>\\s*<path fill=\"none\" d=\"M" + point + " V" + n +
                             " M" + point + " H" + n + "\"/>";
  const std::vector<Motif> motifs = {
      {"sun", 8, UsesOrDraws("motifs.svg#sun", rays + "\"")},
      {"cloud", 8, UsesOrDraws("motifs.svg#cloud", cloud)},
      {"daisy", 4, HasDaisy},
      {"birds", 4, UsesOrDraws("", birds)},
      {"moon", 4, UsesOrDraws("", moon)},
      {"window", 4, UsesOrDraws("", window)},
  };
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::printf("%s: cannot be read\n", argv[i]);
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back(text.str());
  }
  int failed = 0;
  for (const Motif& motif : motifs) {
    std::string pages;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
      if (!motif.isOn(sources[i - 1])) continue;
      ++count;
      const std::string path = argv[i];
      pages += " " + path.substr(path.find_last_of('/') + 1);
    }
    const bool tooMany = count > motif.mostPages;
    failed += tooMany;
    std::printf("%s: on %d page(s), at most %d:%s%s\n", motif.name, count, motif.mostPages,
                pages.c_str(), tooMany ? "  FAILED: too many" : "");
  }
  return failed == 0 ? 0 : 1;
}
