#include "art/graphics/generators.h"

bool DrawInEachLanguage(
    const std::vector<Language>& languages, const std::string& stem,
    const std::function<bool(const std::string& path, const Catalogue&)>& draw) {
  if (!draw(stem + ".bmp", Catalogue())) return false;
  for (const Language& language : languages) {
    Catalogue catalogue;
    if (!catalogue.Load(language.catalogue) ||
        !draw(stem + "-" + language.code + ".bmp", catalogue)) {
      return false;
    }
  }
  return true;
}
