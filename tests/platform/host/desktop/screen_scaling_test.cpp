// Where the 1024 x 768 screen goes on outputs of other sizes, how points map back, and that its
// scaling keeps lines even and sharp.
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

std::vector<uint32_t> Scaled(const std::vector<uint32_t>& screen, int width, int height,
                             int first = 0, int last = host::kDisplayHeight - 1) {
  ScreenScaler scaler;
  scaler.Resize(width, height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0x123456);
  int outFirst = 0;
  int outLast = 0;
  scaler.ScaledRows(first, last, outFirst, outLast);
  scaler.Scale(screen.data(), first, last, out.data() + static_cast<size_t>(outFirst) * width,
               width);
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

// Scaling only the rows that changed gives what scaling the whole screen gives there.
TEST(ScreenScaler, ScalingSomeRowsMatchesTheWholeScale) {
  std::vector<uint32_t> screen = ScreenWithLines();
  for (size_t at = 0; at < screen.size(); at += 7)
    screen[at] = static_cast<uint32_t>(at * 2654435761u) & 0xFFFFFF;
  const std::vector<uint32_t> whole = Scaled(screen, 1440, 1080);
  ScreenScaler scaler;
  scaler.Resize(1440, 1080);
  int outFirst = 0;
  int outLast = 0;
  scaler.ScaledRows(300, 420, outFirst, outLast);
  ASSERT_LT(outFirst, outLast);
  const std::vector<uint32_t> part = Scaled(screen, 1440, 1080, 300, 420);
  for (int row = outFirst; row <= outLast; ++row) {
    for (int x = 0; x < 1440; ++x) {
      ASSERT_EQ(part[row * 1440 + x], whole[row * 1440 + x]) << "row " << row << " x " << x;
    }
  }
  // Rows outside the changed band are not written.
  EXPECT_EQ(part[(outFirst - 1) * 1440], 0x123456u);
  EXPECT_EQ(part[(outLast + 1) * 1440], 0x123456u);
}

}  // namespace
