// Writes one group of the program's pictures: generate_graphics <group> <output folder>; the
// groups with words take each language's catalogue as well: generate_graphics titles <folder>
// fr=fr.mo ...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/graphics/generators.h"

namespace {

struct Group {
  const char* name;
  bool (*generate)(const std::string& out_dir);
};

const Group kGroups[] = {
    {"frame", GenerateFrame},       {"buttons", GenerateButtons},   {"tabs", GenerateTabs},
    {"swatches", GenerateSwatches}, {"pointers", GeneratePointers},
};

struct GroupWithWords {
  const char* name;
  bool (*generate)(const std::string& out_dir, const std::vector<Language>& languages);
};

const GroupWithWords kGroupsWithWords[] = {{"titles", GenerateTitles}, {"cards", GenerateCards}};

int WithWords(const GroupWithWords& group, int argc, char** argv) {
  std::vector<Language> languages;
  for (int i = 3; i < argc; ++i) {
    const char* equals = std::strchr(argv[i], '=');
    if (equals == nullptr) {
      std::fprintf(stderr, "generate_graphics: '%s' is not CODE=CATALOGUE\n", argv[i]);
      return 2;
    }
    languages.push_back({std::string(argv[i], static_cast<size_t>(equals - argv[i])), equals + 1});
  }
  return group.generate(argv[2], languages) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (const GroupWithWords& group : kGroupsWithWords) {
    if (argc >= 3 && std::strcmp(argv[1], group.name) == 0) return WithWords(group, argc, argv);
  }
  if (argc == 3) {
    for (const Group& group : kGroups) {
      if (std::strcmp(argv[1], group.name) == 0) return group.generate(argv[2]) ? 0 : 1;
    }
  }
  std::fprintf(stderr, "usage: generate_graphics <group> <output folder>; groups:");
  for (const GroupWithWords& group : kGroupsWithWords) std::fprintf(stderr, " %s", group.name);
  for (const Group& group : kGroups) std::fprintf(stderr, " %s", group.name);
  std::fprintf(stderr, "\n");
  return 2;
}
