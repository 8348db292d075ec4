#include "tests/e2e/scaled_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const int kScreenWidth = 1024, kScreenHeight = 768;

int Channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

// Where output column or row `at` of the picture samples the whole-factor image, which is
// `sharpSize` pixels long: a position between two pixel centres, and the two pixels.
struct Sample {
  int first, second;
  double weight;  // of the second
};

Sample SampleAt(int at, int pictureSize, int sharpSize) {
  double position = (at + 0.5) * sharpSize / pictureSize - 0.5;
  position = std::min(std::max(position, 0.0), sharpSize - 1.0);
  const int first = static_cast<int>(std::floor(position));
  return {first, std::min(first + 1, sharpSize - 1), position - first};
}

uint32_t Bilinear(const Image& screen, int factor, const Sample& across, const Sample& down) {
  const uint32_t corners[4] = {screen.At(across.first / factor, down.first / factor),
                               screen.At(across.second / factor, down.first / factor),
                               screen.At(across.first / factor, down.second / factor),
                               screen.At(across.second / factor, down.second / factor)};
  uint32_t pixel = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double top = Channel(corners[0], shift) * (1 - across.weight) +
                       Channel(corners[1], shift) * across.weight;
    const double bottom = Channel(corners[2], shift) * (1 - across.weight) +
                          Channel(corners[3], shift) * across.weight;
    const double value = top * (1 - down.weight) + bottom * down.weight;
    pixel |= static_cast<uint32_t>(std::lround(value)) << shift;
  }
  return pixel;
}

bool InPicture(const ScreenPlacement& p, int x, int y) {
  return x >= p.x && y >= p.y && x < p.x + p.width && y < p.y + p.height;
}

void Describe(std::string* where, int x, int y, uint32_t actual, const char* expectation,
              uint32_t expected) {
  if (where == nullptr) return;
  char text[128];
  std::snprintf(text, sizeof(text), "(%d, %d): output %06X, expected %s %06X", x, y, actual,
                expectation, expected);
  *where = text;
}

}  // namespace

ScreenPlacement PlaceScreen(int outputWidth, int outputHeight) {
  ScreenPlacement p;
  p.outputWidth = outputWidth;
  p.outputHeight = outputHeight;
  const double scale = std::min(static_cast<double>(outputWidth) / kScreenWidth,
                                static_cast<double>(outputHeight) / kScreenHeight);
  p.width = static_cast<int>(std::lround(kScreenWidth * scale));
  p.height = static_cast<int>(std::lround(kScreenHeight * scale));
  p.x = (outputWidth - p.width) / 2;
  p.y = (outputHeight - p.height) / 2;
  p.factor = scale <= 1 ? 1 : static_cast<int>(std::ceil(scale));
  return p;
}

OutputPoint ToOutput(const ScreenPlacement& p, int sx, int sy) {
  return {p.x + static_cast<int>(std::floor((sx + 0.5) * p.width / kScreenWidth)),
          p.y + static_cast<int>(std::floor((sy + 0.5) * p.height / kScreenHeight))};
}

Image ScaleScreen(const Image& screen, const ScreenPlacement& p) {
  Image output;
  output.width = p.outputWidth;
  output.height = p.outputHeight;
  output.pixels.assign(static_cast<size_t>(output.width) * output.height, 0);
  for (int y = 0; y < p.height; ++y) {
    const Sample down = SampleAt(y, p.height, kScreenHeight * p.factor);
    for (int x = 0; x < p.width; ++x) {
      const Sample across = SampleAt(x, p.width, kScreenWidth * p.factor);
      output.pixels[static_cast<size_t>(p.y + y) * output.width + p.x + x] =
          Bilinear(screen, p.factor, across, down);
    }
  }
  return output;
}

int CountScaledDifferences(const Image& output, const Image& screen, const ScreenPlacement& p,
                           int tolerance, std::string* where, const ScreenRect* only) {
  if (output.width != p.outputWidth || output.height != p.outputHeight) {
    if (where != nullptr)
      *where = "output is " + std::to_string(output.width) + " x " + std::to_string(output.height);
    return output.width * output.height + 1;
  }
  int failures = 0;
  for (int y = 0; y < output.height; ++y) {
    const Sample down = SampleAt(y - p.y, p.height, kScreenHeight * p.factor);
    for (int x = 0; x < output.width; ++x) {
      const uint32_t actual = output.At(x, y);
      if (!InPicture(p, x, y)) {
        if (only == nullptr && actual != 0 && failures++ == 0)
          Describe(where, x, y, actual, "bar", 0);
        continue;
      }
      const Sample across = SampleAt(x - p.x, p.width, kScreenWidth * p.factor);
      if (only != nullptr) {
        const int sx = across.first / p.factor, sy = down.first / p.factor;
        if (sx <= only->x || sy <= only->y || sx >= only->x + only->width - 2 ||
            sy >= only->y + only->height - 2)
          continue;
      }
      // The screen pixels this output pixel may draw on, one more each side for rounding.
      const int left = std::max(across.first / p.factor - 1, 0);
      const int right = std::min(across.second / p.factor + 1, kScreenWidth - 1);
      const int top = std::max(down.first / p.factor - 1, 0);
      const int bottom = std::min(down.second / p.factor + 1, kScreenHeight - 1);
      const uint32_t expected = Bilinear(screen, p.factor, across, down);
      bool edge = false;
      for (int sy = top; sy <= bottom && !edge; ++sy)
        for (int sx = left; sx <= right && !edge; ++sx) edge = screen.At(sx, sy) != expected;
      bool fits = true;
      for (int shift = 0; shift <= 16 && fits; shift += 8) {
        const int value = Channel(actual, shift);
        if (!edge) {
          fits = std::abs(value - Channel(expected, shift)) <= tolerance;
          continue;
        }
        int lowest = 255, highest = 0;
        for (int sy = top; sy <= bottom; ++sy) {
          for (int sx = left; sx <= right; ++sx) {
            lowest = std::min(lowest, Channel(screen.At(sx, sy), shift));
            highest = std::max(highest, Channel(screen.At(sx, sy), shift));
          }
        }
        fits = value >= lowest - tolerance && value <= highest + tolerance &&
               std::abs(value - Channel(expected, shift)) <= 4 * tolerance;
      }
      if (!fits && failures++ == 0)
        Describe(where, x, y, actual, edge ? "near an edge, about" : "", expected);
    }
  }
  return failures;
}

Bars MeasureBars(const Image& output) {
  int left = output.width, right = -1, top = output.height, bottom = -1;
  for (int y = 0; y < output.height; ++y) {
    for (int x = 0; x < output.width; ++x) {
      if (output.At(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return {left, output.width - 1 - right, top, output.height - 1 - bottom};
}
