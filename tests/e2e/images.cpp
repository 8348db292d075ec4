#include "tests/e2e/images.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "art/little_endian.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

using little_endian::Get16;
using little_endian::Get32;

// Reads the headers of a BMP-layout file: width, height (bottom-up when positive), bit count,
// pixel offset and the colour table as 0x00RRGGBB.
struct DibLayout {
  int width, height, bits;
  uint32_t offset;
  std::vector<uint32_t> colours;
};

bool ParseDib(const std::vector<uint8_t>& b, DibLayout& d) {
  if (b.size() < 54) return false;
  d.offset = Get32(b, 10);
  uint32_t headerSize = Get32(b, 14);
  d.width = static_cast<int32_t>(Get32(b, 18));
  d.height = static_cast<int32_t>(Get32(b, 22));
  d.bits = Get16(b, 28);
  size_t table = 14 + headerSize;
  for (size_t at = table; at + 4 <= d.offset && at + 4 <= b.size(); at += 4)
    d.colours.push_back(b[at + 2] << 16 | b[at + 1] << 8 | b[at]);
  return d.width > 0 && d.height > 0;
}

}  // namespace

Image Screenshot(const std::string& display) {
  return ReadPpmFrom("import -display " + display + " -window root -depth 8 ppm:- 2>/dev/null");
}

Image ReadPpmFrom(const std::string& command) {
  Image image;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return image;
  int maxValue = 0;
  if (fscanf(pipe, "P6 %d %d %d", &image.width, &image.height, &maxValue) == 3 &&
      fgetc(pipe) != EOF && maxValue == 255) {
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    if (fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size()) {
      image.pixels.resize(static_cast<size_t>(image.width) * image.height);
      for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    }
  }
  pclose(pipe);
  if (image.pixels.empty()) image = Image();
  return image;
}

void SavePng(const Image& image, const std::string& path) {
  std::string command = "convert ppm:- '" + path + "'";
  FILE* pipe = popen(command.c_str(), "w");
  if (pipe == nullptr) return;
  fprintf(pipe, "P6 %d %d 255\n", image.width, image.height);
  for (uint32_t pixel : image.pixels) {
    fputc(pixel >> 16 & 0xFF, pipe);
    fputc(pixel >> 8 & 0xFF, pipe);
    fputc(pixel & 0xFF, pipe);
  }
  pclose(pipe);
}

Image ReadBmp(const std::string& path) {
  Image image;
  std::vector<uint8_t> b = ReadFile(path);
  DibLayout d;
  if (!ParseDib(b, d) || (d.bits != 24 && d.bits != 8)) return image;
  size_t stride = (static_cast<size_t>(d.width) * d.bits / 8 + 3) & ~size_t{3};
  if (d.offset + stride * d.height > b.size()) return image;
  image.width = d.width;
  image.height = d.height;
  image.pixels.resize(static_cast<size_t>(d.width) * d.height);
  for (int y = 0; y < d.height; ++y) {
    const uint8_t* row = &b[d.offset + stride * (d.height - 1 - y)];
    for (int x = 0; x < d.width; ++x) {
      uint32_t pixel = d.bits == 24 ? (row[3 * x + 2] << 16 | row[3 * x + 1] << 8 | row[3 * x])
                                    : d.colours.at(row[x]);
      image.pixels[static_cast<size_t>(y) * d.width + x] = pixel;
    }
  }
  return image;
}

Image ReadPage(const std::string& path, std::vector<uint8_t>* indices) {
  const uint32_t kLine = 0x000000, kPaper = 0xEFEFEF;
  Image image;
  std::vector<uint8_t> b = ReadFile(path);
  DibLayout d;
  if (b.size() < 2 || Get16(b, 0) != 0x3251 || !ParseDib(b, d)) return image;
  image.width = d.width;
  image.height = d.height;
  image.pixels.resize(static_cast<size_t>(d.width) * d.height);
  std::vector<uint8_t> index(image.pixels.size());
  size_t stride = d.bits == 1 ? ((d.width + 31) / 32) * 4 : d.width;
  if (d.offset + stride * d.height > b.size()) return Image();
  for (int y = 0; y < d.height; ++y) {
    const uint8_t* row = &b[d.offset + stride * (d.height - 1 - y)];
    for (int x = 0; x < d.width; ++x) {
      size_t at = static_cast<size_t>(y) * d.width + x;
      if (d.bits == 1) {
        bool paper = row[x / 8] >> (7 - x % 8) & 1;
        index[at] = paper ? 225 : 0;
        image.pixels[at] = paper ? kPaper : kLine;
      } else {
        index[at] = row[x];
        image.pixels[at] = d.colours.at(row[x]);
      }
    }
  }
  if (indices != nullptr) *indices = std::move(index);
  return image;
}

int CountDifferences(const Image& actual, int x, int y, const Image& expected, std::string* where) {
  int differences = 0;
  for (int j = 0; j < expected.height; ++j) {
    for (int i = 0; i < expected.width; ++i) {
      int ax = x + i, ay = y + j;
      bool inside = ax >= 0 && ay >= 0 && ax < actual.width && ay < actual.height;
      if (inside && actual.At(ax, ay) == expected.At(i, j)) continue;
      if (differences++ == 0 && where != nullptr) {
        char text[96];
        snprintf(text, sizeof(text), "(%d, %d): screen %06X, expected %06X", ax, ay,
                 inside ? actual.At(ax, ay) : 0u, expected.At(i, j));
        *where = text;
      }
    }
  }
  return differences;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  Image part;
  part.width = width;
  part.height = height;
  part.pixels.resize(static_cast<size_t>(width) * height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      part.pixels[static_cast<size_t>(j) * width + i] = image.At(x + i, y + j);
  return part;
}
