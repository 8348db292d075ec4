// 24-bit Windows bitmap files: BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER, BI_RGB, rows
// bottom-up and padded to 4 bytes. The only bitmap form the artwork is stored in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, 3 bytes a pixel: red, green, blue

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3) {}
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
  uint8_t* At(int x, int y) { return &rgb[(size_t(y) * width + x) * 3]; }
};

bool WriteBmp24(const std::string& path, const RgbImage& image);

// Reads a file of exactly the form above; anything else fails with a reason in *error.
bool ReadBmp24(const std::string& path, RgbImage* image, std::string* error);
