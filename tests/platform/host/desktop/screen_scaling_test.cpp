// Where the 1024 x 768 screen goes on outputs of other sizes, how points map back, that its
// scaling keeps lines even and sharp, and where a window of it goes in a work area.
#include "platform/host/desktop/screen_scaling.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/display.h"

namespace {

using host::ScreenPlacement;
using host::ScreenScaler;

TEST(ScreenPlacement, FillsTheOutputIn4To3WithEqualBars) {
  struct Case {
    int outputWidth, outputHeight, x, y, width, height;
  };
  const Case cases[] = {
      {1024, 768, 0, 0, 1024, 768},     {800, 600, 0, 0, 800, 600},
      {1280, 1024, 0, 32, 1280, 960},   {1920, 1080, 240, 0, 1440, 1080},
      {3840, 2160, 480, 0, 2880, 2160}, {1366, 768, 171, 0, 1024, 768},
  };
  for (const Case& c : cases) {
    const ScreenPlacement placement = ScreenPlacement::For(c.outputWidth, c.outputHeight);
    EXPECT_EQ(placement.x, c.x) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(placement.y, c.y) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(placement.width, c.width) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(placement.height, c.height) << c.outputWidth << "x" << c.outputHeight;
  }
}

// A screen pixel's centre, scaled, maps back to that pixel; the bars map to the nearest edge.
TEST(ScreenPlacement, OutputPointsMapBackToTheScreenPointsShownThere) {
  for (auto [width, height] : {std::pair{800, 600}, {1280, 1024}, {1920, 1080}, {3840, 2160}}) {
    const ScreenPlacement placement = ScreenPlacement::For(width, height);
    for (int screen : {0, 1, 90, 513, 767}) {
      const int outputX = placement.x + static_cast<int>((screen + 0.5) * placement.width / 1024);
      const int outputY = placement.y + static_cast<int>((screen + 0.5) * placement.height / 768);
      int x = -1;
      int y = -1;
      placement.ToScreen(outputX, outputY, x, y);
      EXPECT_EQ(x, screen) << width << "x" << height;
      EXPECT_EQ(y, screen) << width << "x" << height;
    }
    int x = -1;
    int y = -1;
    placement.ToScreen(0, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    placement.ToScreen(width - 1, height - 1, x, y);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 767);
  }
}

// White with a black vertical line 4 pixels wide at x = 100, and a black horizontal one at y = 60.
std::vector<uint32_t> ScreenWithLines() {
  std::vector<uint32_t> screen(host::kDisplayWidth * host::kDisplayHeight, 0xFFFFFF);
  for (int y = 0; y < host::kDisplayHeight; ++y) {
    for (int x = 0; x < host::kDisplayWidth; ++x) {
      if ((x >= 100 && x < 104) || (y >= 60 && y < 64)) screen[y * host::kDisplayWidth + x] = 0;
    }
  }
  return screen;
}

using host::PixelArea;
const PixelArea kWholeScreen = {0, 0, host::kDisplayWidth - 1, host::kDisplayHeight - 1};

// The screen's `area` scaled into a picture of `width` x `height` that holds 0x123456 elsewhere.
std::vector<uint32_t> Scaled(const std::vector<uint32_t>& screen, int width, int height,
                             const PixelArea& area = kWholeScreen) {
  ScreenScaler scaler;
  scaler.Resize(width, height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0x123456);
  const PixelArea reached = scaler.ScaledArea(area);
  scaler.Scale(screen.data(), area,
               out.data() + static_cast<size_t>(reached.top) * width + reached.left, width);
  return out;
}

// Along one row or column: how many pixels are fully black, and how many are between black
// and white.
void CountLine(const std::vector<uint32_t>& out, int count, int stride, int start, int& black,
               int& blended) {
  black = 0;
  blended = 0;
  for (int at = 0; at < count; ++at) {
    const uint32_t pixel = out[static_cast<size_t>(start) + static_cast<size_t>(at) * stride];
    if (pixel == 0) ++black;
    if (pixel != 0 && pixel != 0xFFFFFF) ++blended;
  }
}

// The largest 4:3 window of at most 1024 x 768 whose frame fits, centred in the work area.
TEST(WindowInWorkArea, FitsTheWholeFrameInTheLargest4To3Window) {
  struct Case {
    host::DesktopRect area;
    host::FrameExtents frame;
    host::DesktopRect window;
  };
  const Case cases[] = {
      // A 1366 x 768 screen, a 40-pixel panel at the bottom, openbox's frame.
      {{0, 0, 1366, 728}, {1, 1, 20, 1}, {211, 20, 943, 707}},
      // Room to spare: the screen's own size, centred.
      {{0, 0, 1920, 1080}, {4, 4, 30, 4}, {448, 169, 1024, 768}},
      // Narrow: the width decides; a work area that does not start at 0,0.
      {{100, 50, 800, 900}, {0, 0, 0, 0}, {100, 200, 800, 600}},
      // No frame, exactly the size.
      {{0, 0, 1024, 768}, {0, 0, 0, 0}, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    const host::DesktopRect window = host::WindowInWorkArea(c.area, c.frame);
    EXPECT_EQ(window.x, c.window.x) << c.area.width << "x" << c.area.height;
    EXPECT_EQ(window.y, c.window.y) << c.area.width << "x" << c.area.height;
    EXPECT_EQ(window.width, c.window.width) << c.area.width << "x" << c.area.height;
    EXPECT_EQ(window.height, c.window.height) << c.area.width << "x" << c.area.height;
    EXPECT_LE(window.x + window.width + c.frame.right, c.area.x + c.area.width);
    EXPECT_LE(window.y + window.height + c.frame.bottom, c.area.y + c.area.height);
  }
}

// At any factor a line is as wide everywhere, with at most one softened pixel at each edge; at a
// whole factor nothing is softened.
TEST(ScreenScaler, KeepsLinesEvenAndSharp) {
  struct Case {
    int width, height, minBlack, maxBlack, maxBlended;
  };
  const Case cases[] = {
      {1440, 1080, 5, 6, 2}, {2880, 2160, 10, 12, 2}, {2048, 1536, 8, 8, 0}, {800, 600, 2, 4, 2}};
  const std::vector<uint32_t> screen = ScreenWithLines();
  for (const Case& c : cases) {
    const std::vector<uint32_t> out = Scaled(screen, c.width, c.height);
    int black = 0;
    int blended = 0;
    int firstBlack = -1;
    for (int row = c.height / 2; row < c.height; row += 37) {
      CountLine(out, c.width, 1, row * c.width, black, blended);
      if (firstBlack < 0) firstBlack = black;
      EXPECT_EQ(black, firstBlack) << c.width << ": row " << row;
      EXPECT_GE(black, c.minBlack) << c.width;
      EXPECT_LE(black, c.maxBlack) << c.width;
      EXPECT_LE(blended, c.maxBlended) << c.width;
    }
    CountLine(out, c.height, c.width, c.width / 2, black, blended);
    EXPECT_GE(black, c.minBlack) << c.width << " across";
    EXPECT_LE(blended, c.maxBlended) << c.width << " across";
  }
}

// A picture of the screen, then an area of the screen changed and only that area scaled again:
// the picture is the new screen's, and nothing outside the pixels the area reaches was written.
TEST(ScreenScaler, ScalingTheAreaThatChangedGivesTheNewScreensPicture) {
  const std::vector<uint32_t> before = ScreenWithLines();
  const PixelArea areas[] = {
      {0, 300, 1023, 420},  // whole rows
      {448, 96, 511, 111},  // one tile inside
      {0, 752, 63, 767},    // the bottom left corner
      {960, 0, 1023, 15},   // the top right corner
      {100, 60, 100, 60},   // one pixel, on the lines' crossing
  };
  for (auto [width, height] : {std::pair{1440, 1080}, {2880, 2160}, {800, 600}, {1024, 768}}) {
    ScreenScaler scaler;
    scaler.Resize(width, height);
    for (const PixelArea& area : areas) {
      std::vector<uint32_t> after = before;
      for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
          after[y * host::kDisplayWidth + x] =
              static_cast<uint32_t>(x * 2654435761u + y) & 0xFFFFFF;
        }
      }
      const std::vector<uint32_t> expected = Scaled(after, width, height);
      std::vector<uint32_t> picture = Scaled(before, width, height);
      const PixelArea reached = scaler.ScaledArea(area);
      scaler.Scale(after.data(), area,
                   picture.data() + static_cast<size_t>(reached.top) * width + reached.left, width);
      int wrong = 0;
      for (size_t at = 0; at < picture.size(); ++at) wrong += picture[at] != expected[at];
      EXPECT_EQ(wrong, 0) << width << "x" << height << ", area from (" << area.left << ", "
                          << area.top << ")";
      const std::vector<uint32_t> alone = Scaled(after, width, height, area);
      int outside = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool inside =
              x >= reached.left && x <= reached.right && y >= reached.top && y <= reached.bottom;
          outside += !inside && alone[static_cast<size_t>(y) * width + x] != 0x123456u;
        }
      }
      EXPECT_EQ(outside, 0) << width << "x" << height << ", area from (" << area.left << ", "
                            << area.top << ")";
    }
  }
}

}  // namespace
