// A picture written as a PNG file with libpng: 8-bit RGB, with its title in a text chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // red, green, blue for each pixel, top row first, no row padding
  std::string title;         // UTF-8; none when empty
};

// Writes the file at `path`, made or emptied: 0, else the errno of
// what failed (EINVAL when the pixels do not match the size). The title goes in a "Title" tEXt
// chunk when Latin-1 holds it, else in an iTXt chunk.
int WritePngFile(const std::string& path, const RgbPicture& picture);

}  // namespace host
