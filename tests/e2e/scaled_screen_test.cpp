// The reference of the scaled screen: where the picture goes on outputs of the matrix' sizes, and
// that the reference picture is sharp, and that its comparison catches a picture that is shifted
// by more than a screen pixel, not scaled, or scaled by nearest neighbour.
#include "tests/e2e/scaled_screen.h"

#include <gtest/gtest.h>

namespace {

// A screen of hard edges: a white frame one pixel wide, a checkerboard of `size` pixel squares.
Image Checkerboard(int size) {
  Image screen;
  screen.width = 1024;
  screen.height = 768;
  screen.pixels.resize(1024 * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const bool frame = x == 0 || y == 0 || x == 1023 || y == 767;
      screen.pixels[y * 1024 + x] =
          frame ? 0xFFFFFF : ((x / size + y / size) % 2 ? 0xFF2040 : 0x20E0FF);
    }
  }
  return screen;
}

TEST(ScaledScreen, PlacesTheLargest4To3RectangleCentredWithTheNextWholeFactor) {
  const struct {
    int width, height;
    ScreenPlacement expected;
  } cases[] = {
      {1024, 768, {1024, 768, 0, 0, 1024, 768, 1}},
      {800, 600, {800, 600, 0, 0, 800, 600, 1}},
      {1280, 1024, {1280, 1024, 0, 32, 1280, 960, 2}},
      {1920, 1080, {1920, 1080, 240, 0, 1440, 1080, 2}},
      {3840, 2160, {3840, 2160, 480, 0, 2880, 2160, 3}},
      {2048, 1536, {2048, 1536, 0, 0, 2048, 1536, 2}},
  };
  for (const auto& c : cases) {
    const ScreenPlacement p = PlaceScreen(c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(p.y, c.expected.y) << c.width << " x " << c.height;
    EXPECT_EQ(p.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(p.height, c.expected.height) << c.width << " x " << c.height;
    EXPECT_EQ(p.factor, c.expected.factor) << c.width << " x " << c.height;
  }
  const ScreenPlacement wide = PlaceScreen(1920, 1080);
  EXPECT_EQ(ToOutput(wide, 0, 0).x, 240);
  EXPECT_EQ(ToOutput(wide, 1023, 767).x, 240 + 1439);
  EXPECT_EQ(ToOutput(wide, 1023, 767).y, 1079);
}

TEST(ScaledScreen, WholeFactorsAreExactCopiesAndLinesKeepTheirWidth) {
  const Image screen = Checkerboard(4);
  EXPECT_EQ(ScaleScreen(screen, PlaceScreen(1024, 768)).pixels, screen.pixels);
  const Image doubled = ScaleScreen(screen, PlaceScreen(2048, 1536));
  for (int y = 0; y < 1536; y += 7)
    for (int x = 0; x < 2048; x += 5) ASSERT_EQ(doubled.At(x, y), screen.At(x / 2, y / 2));
  // At 1.40625 the 4-pixel squares are 5 or 6 pixels, each with at most one blended column.
  const ScreenPlacement wide = PlaceScreen(1920, 1080);
  const Image scaled = ScaleScreen(screen, wide);
  int blended = 0;
  for (int x = wide.x; x < wide.x + wide.width; ++x) {
    const uint32_t pixel = scaled.At(x, 540);
    blended += pixel != 0xFF2040 && pixel != 0x20E0FF && pixel != 0xFFFFFF;
  }
  EXPECT_LE(blended, 256 + 2);
}

TEST(ScaledScreen, TheComparisonAcceptsTheReferenceAndCatchesAShiftNoScalingOrNearestNeighbour) {
  const Image screen = Checkerboard(32);
  for (const auto& size : {std::pair<int, int>{800, 600}, {1920, 1080}, {1280, 1024}}) {
    const ScreenPlacement placement = PlaceScreen(size.first, size.second);
    const Image output = ScaleScreen(screen, placement);
    std::string where;
    EXPECT_EQ(CountScaledDifferences(output, screen, placement, 8, &where), 0) << where;
    const Bars bars = MeasureBars(output);
    EXPECT_EQ(bars.left, placement.x);
    EXPECT_EQ(bars.top, placement.y);

    Image shifted = output;
    for (int y = 0; y < output.height; ++y)
      for (int x = output.width - 1; x >= 0; --x)
        shifted.pixels[static_cast<size_t>(y) * output.width + x] = x < 3 ? 0 : output.At(x - 3, y);
    EXPECT_GT(CountScaledDifferences(shifted, screen, placement, 8), 1000);
    // The screen shown unscaled from the top left corner, as a window of 1024 x 768 shows it.
    Image unscaled;
    unscaled.width = size.first;
    unscaled.height = size.second;
    unscaled.pixels.assign(static_cast<size_t>(size.first) * size.second, 0);
    for (int y = 0; y < std::min(768, size.second); ++y)
      for (int x = 0; x < std::min(1024, size.first); ++x)
        unscaled.pixels[static_cast<size_t>(y) * size.first + x] = screen.At(x, y);
    EXPECT_GT(CountScaledDifferences(unscaled, screen, placement, 8), 1000);
    // Nearest neighbour straight to the picture's size: whole pixels on the wrong side of edges.
    Image nearest = output;
    for (int y = 0; y < placement.height; ++y) {
      for (int x = 0; x < placement.width; ++x) {
        nearest.pixels[static_cast<size_t>(placement.y + y) * output.width + placement.x + x] =
            screen.At(x * 1024 / placement.width, y * 768 / placement.height);
      }
    }
    EXPECT_GT(CountScaledDifferences(nearest, screen, placement, 8), 1000);
  }
}

}  // namespace
