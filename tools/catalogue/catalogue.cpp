/*
 * Reads a compiled message catalogue whole into memory and copies its pairs into one map. Load
 * checks the header, then walks two parallel tables, one of originals and one of translations.
 * Find looks a context and text up in that map, and Translated falls back to the text itself.
 * Until Load has run, nothing is found.
 */
#include "tools/catalogue/catalogue.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const uint32_t kMagic = 0x950412de;

uint32_t Word(const std::vector<unsigned char>& bytes, size_t at) {
  // Lowest byte first, so DE 12 04 95 gives kMagic. The caller must have checked that four bytes
  // follow `at`.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

bool Catalogue::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  // msgfmt writes the machine's byte order; the build runs where it was written.
  if (bytes.size() < 28 || Word(bytes, 0) != kMagic) {
    std::fprintf(stderr, "%s: not a compiled catalogue\n", path.c_str());
    return false;
  }
  const uint32_t count = Word(bytes, 8), originals = Word(bytes, 12),
                 translations = Word(bytes, 16);
  auto text = [&](uint32_t table, uint32_t i, std::string& out) {
    // An entry is 8 bytes, a length and then an offset; size_t keeps a large index from wrapping
    // at 32 bits.
    const size_t entry = table + 8 * size_t{i};
    if (entry + 8 > bytes.size()) return false;
    const uint32_t length = Word(bytes, entry), offset = Word(bytes, entry + 4);
    if (size_t{offset} + length > bytes.size()) return false;
    out.assign(bytes.begin() + offset, bytes.begin() + offset + length);
    return true;
  };
  for (uint32_t i = 0; i < count; ++i) {
    std::string original, translation;
    if (!text(originals, i, original) || !text(translations, i, translation)) {
      std::fprintf(stderr, "%s: entry %u lies outside the file\n", path.c_str(), i);
      return false;
    }
    translations_[original] = translation;
  }
  return true;
}

std::string Catalogue::Translated(const std::string& context, const std::string& text) const {
  std::string translation;
  return Find(context, text, translation) ? translation : text;
}

bool Catalogue::Find(const std::string& context, const std::string& text,
                     std::string& translation) const {
  // An empty context still puts \4 before the text, so an entry stored without a context is not
  // matched.
  const auto found = translations_.find(context + '\4' + text);
  // An empty translation counts as none, and `translation` is then left as it was.
  if (found == translations_.end() || found->second.empty()) return false;
  translation = found->second;
  return true;
}
