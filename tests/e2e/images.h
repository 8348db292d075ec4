// Pictures a test compares: screenshots, the generated bitmaps and the page files on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

  bool Empty() const { return pixels.empty(); }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A whole-screen capture of the X display.
Image Screenshot(const std::string& display);
// The binary PPM (P6, 8 bits) picture a shell command writes, such as a screenshot tool.
Image ReadPpmFrom(const std::string& command);
// Writes the image as a PNG (through ImageMagick), for looking at a failure.
void SavePng(const Image& image, const std::string& path);

// A 24-bit (or 8-bit) BMP file, such as the generated artwork.
Image ReadBmp(const std::string& path);

// A page file as the program shows it: its pixels through its own colour table (a 1-bit page as
// line black and paper light grey). `indices` receives the colour indices, top row first.
Image ReadPage(const std::string& path, std::vector<uint8_t>* indices = nullptr);

// Compares `expected` with the part of `actual` at (x, y); returns the number of pixels that
// differ, and the first of them in `where`.
int CountDifferences(const Image& actual, int x, int y, const Image& expected,
                     std::string* where = nullptr);
// A part of an image.
Image Crop(const Image& image, int x, int y, int width, int height);
