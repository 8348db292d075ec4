// Writes one group of the program's pictures: generate_graphics <group> <output folder>.
#include <cstdio>
#include <cstring>

#include "art/graphics/generators.h"

namespace {

struct Group {
  const char* name;
  bool (*generate)(const std::string& out_dir);
};

const Group kGroups[] = {
    {"frame", GenerateFrame},       {"buttons", GenerateButtons}, {"tabs", GenerateTabs},
    {"swatches", GenerateSwatches}, {"titles", GenerateTitles},   {"cards", GenerateCards},
    {"pointers", GeneratePointers},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    for (const Group& group : kGroups) {
      if (std::strcmp(argv[1], group.name) == 0) return group.generate(argv[2]) ? 0 : 1;
    }
  }
  std::fprintf(stderr, "usage: generate_graphics <group> <output folder>; groups:");
  for (const Group& group : kGroups) std::fprintf(stderr, " %s", group.name);
  std::fprintf(stderr, "\n");
  return 2;
}
