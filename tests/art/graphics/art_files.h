// Access to the generated artwork for the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/graphics/bmp_file.h"
#include "art/little_endian.h"

inline std::string ArtPath(const std::string& name) {
  return std::string(QUILLO_ART_OUT) + "/" + name;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

using little_endian::Get16;
using little_endian::Get32;

// The bitmap bitmaps/<name>.bmp; fails the test if it cannot be read.
inline RgbImage LoadBitmap(const std::string& name) {
  RgbImage image;
  std::string error;
  EXPECT_TRUE(ReadBmp24(ArtPath("bitmaps/" + name + ".bmp"), &image, &error)) << error;
  return image;
}

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline Rgb PixelAt(const RgbImage& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// How many pixels of a w x h block differ between two places of two images.
inline int DifferingPixels(const RgbImage& a, int ax, int ay, const RgbImage& b, int bx, int by,
                           int w, int h) {
  int count = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!(PixelAt(a, ax + x, ay + y) == PixelAt(b, bx + x, by + y))) ++count;
    }
  }
  return count;
}
