// The 1024 x 768 screen as it shows on an output of any size: scaled up by a whole factor with
// nearest neighbour, then linearly to the largest 4:3 rectangle that fits, centred, black bars
// around. The display builds the same picture; this is the tests' reference of it.
#pragma once

#include <string>

#include "tests/e2e/images.h"

struct ScreenPlacement {
  int outputWidth = 0, outputHeight = 0;
  int x = 0, y = 0, width = 0, height = 0;  // the picture's rectangle on the output
  int factor = 1;                           // the whole factor of the first, sharp step
};

ScreenPlacement PlaceScreen(int outputWidth, int outputHeight);

struct OutputPoint {
  int x, y;
};
// The output pixel showing the centre of screen pixel (sx, sy).
OutputPoint ToOutput(const ScreenPlacement& placement, int sx, int sy);

// The whole output showing `screen` (1024 x 768), bars included.
Image ScaleScreen(const Image& screen, const ScreenPlacement& placement);

// Compares an output screenshot with `screen` scaled to it. Away from colour changes of `screen`
// each channel may differ by `tolerance`; next to one, by four times as much, and it must lie
// between the values of the screen pixels around it (give or take `tolerance`): an edge may blend
// differently by a little, but a nearest-neighbour step, which puts whole pixels on the wrong side
// of an edge, fails.
// Pixels outside the picture must be black. With `only`, just the output pixels inside that
// rectangle of the screen (less a pixel's margin) are compared. Returns the number of pixels that
// fail, the first in `where`.
struct ScreenRect {
  int x, y, width, height;
};
int CountScaledDifferences(const Image& output, const Image& screen,
                           const ScreenPlacement& placement, int tolerance,
                           std::string* where = nullptr, const ScreenRect* only = nullptr);

// The black bars: their widths left, right, top and bottom, counted from the output's edges up to
// the first pixel that is not black on the output's middle row and column.
struct Bars {
  int left, right, top, bottom;
};
Bars MeasureBars(const Image& output);
