/*
 * Reads a PNG twice over, its chunks by hand for the title and the end marker and its pixels
 * through the convert command, and builds the picture expected from a page file.
 */
#include "tests/e2e/pictures.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/e2e/file_bytes.h"

namespace {

constexpr uint8_t kBlankIndex = 225;  // unpainted paper, light grey on screen

uint32_t BigEndian(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

}  // namespace

Picture ReadPicture(const std::string& path) {
  Picture picture;
  const std::vector<char> bytes = FileBytes(path);
  // Chunks start after the 8-byte signature; each has 12 bytes besides its data: length, type and
  // checksum.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = BigEndian(&bytes[at]);
    const std::string type(&bytes[at + 4], 4);
    // A chunk running past the end of the file stops the walk, so a picture cut short never
    // becomes whole.
    if (at + 12 + length > bytes.size()) break;
    const std::string data(&bytes[at + 8], length);
    // The explicit length 6 keeps the NUL that ends the keyword in the comparison.
    if (type == "tEXt" && data.compare(0, 6, std::string("Title\0", 6)) == 0) {
      picture.title = data.substr(6);
    }
    if (type == "IEND") picture.whole = true;
    at += 12 + length;
  }
  picture.image = ReadPpmFrom("convert '" + path + "' ppm:- 2>/dev/null");
  return picture;
}

Image PagePicture(const std::string& pageFile) {
  std::vector<uint8_t> indices;
  Image image = ReadPage(pageFile, &indices);
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] == kBlankIndex) image.pixels[i] = 0xFFFFFF;
  }
  return image;
}

std::string PageFile(const std::string& data, int page) {
  char name[32];
  snprintf(name, sizeof name, "/SaveQL02/p%04d.QL2", page);
  return data + name;
}
