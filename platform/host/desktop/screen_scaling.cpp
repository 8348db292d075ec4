/*
 * Fits the 4:3 screen into an output or a work area and resamples parts of it to the fitted size.
 * ScreenPlacement::For finds the rectangle, and ToScreen maps points back through it. Resize works
 * out one tap for each output column and row, so it has to run before ScaledArea and Scale, which
 * only look taps up. Scale goes across first, turning screen rows into rows of output width
 * through columns_, then blends two of those for an output row through rows_.
 */
#include "platform/host/desktop/screen_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host/display.h"

namespace host {
namespace {

// a + (b - a) * weight / 256 for each of the three colour bytes.
uint32_t Blend(uint32_t a, uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  const uint32_t keep = 256 - weight;
  // Red and blue share one multiplication: they lie 16 bits apart, and since the weights add up to
  // 256 a result is at most 255 * 256 = 0xFF00, which never spills into its neighbour.
  const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
  const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

// Blend for whole rows, byte by byte, so that the compiler can use vector instructions.
void BlendRows(const uint32_t* upper, const uint32_t* lower, int weight, uint32_t* out,
               size_t count) {
  const auto* a = reinterpret_cast<const uint8_t*>(upper);
  const auto* b = reinterpret_cast<const uint8_t*>(lower);
  auto* target = reinterpret_cast<uint8_t*>(out);
  const uint16_t keep = static_cast<uint16_t>(256 - weight);
  const uint16_t take = static_cast<uint16_t>(weight);
  for (size_t at = 0; at < count * 4; ++at) {
    // The same bound, 65280, lets the sum fit the 16 bits it is cut to before the shift.
    target[at] = static_cast<uint8_t>(static_cast<uint16_t>(a[at] * keep + b[at] * take) >> 8);
  }
}

}  // namespace

ScreenPlacement ScreenPlacement::For(int outputWidth, int outputHeight) {
  ScreenPlacement placement;
  placement.outputWidth = outputWidth;
  placement.outputHeight = outputHeight;
  // The tighter side decides: 1920 x 1080 gives min(1.875, 1.40625), so a picture of 1440 x 1080
  // at x = 240, y = 0.
  const double scale = std::min(static_cast<double>(outputWidth) / kDisplayWidth,
                                static_cast<double>(outputHeight) / kDisplayHeight);
  // At least one pixel each way, because ToScreen divides by these sizes.
  placement.width = std::max(1, static_cast<int>(std::lround(kDisplayWidth * scale)));
  placement.height = std::max(1, static_cast<int>(std::lround(kDisplayHeight * scale)));
  placement.x = (outputWidth - placement.width) / 2;
  placement.y = (outputHeight - placement.height) / 2;
  return placement;
}

DesktopRect WindowInWorkArea(const DesktopRect& workArea, const FrameExtents& frame) {
  const int roomWidth = workArea.width - frame.left - frame.right;
  const int roomHeight = workArea.height - frame.top - frame.bottom;
  // The upper bounds keep the window from growing past the screen's own size. A room of 1366 x 700
  // is cut to 1024 x 700, which fits 933 x 700; centring then uses the full 1366.
  const ScreenPlacement fit = ScreenPlacement::For(std::clamp(roomWidth, 1, kDisplayWidth),
                                                   std::clamp(roomHeight, 1, kDisplayHeight));
  DesktopRect window;
  window.width = fit.width;
  window.height = fit.height;
  window.x = workArea.x + frame.left + (roomWidth - fit.width) / 2;
  window.y = workArea.y + frame.top + (roomHeight - fit.height) / 2;
  return window;
}

// The screen pixel under the output pixel's centre.
void ScreenPlacement::ToScreen(int outputX, int outputY, int& screenX, int& screenY) const {
  // A point in the left or top bar counts as the picture's first column or row; the min below
  // catches those past the far edge.
  const long long dx = std::max(outputX - x, 0);
  const long long dy = std::max(outputY - y, 0);
  screenX = static_cast<int>(
      std::min<long long>((2 * dx + 1) * kDisplayWidth / (2LL * width), kDisplayWidth - 1));
  screenY = static_cast<int>(
      std::min<long long>((2 * dy + 1) * kDisplayHeight / (2LL * height), kDisplayHeight - 1));
}

// For 1440 columns the multiple is 2 and the intermediate picture 2048 wide. Output pixel 1 has
// its centre at 1.63, between intermediate pixels 1 and 2, which are screen columns 0 and 1, so
// its tap is {0, 1, 162}.
std::vector<ScreenScaler::Tap> ScreenScaler::Taps(int screenSize, int size) {
  // The whole multiple that nearest neighbour reaches first, at least 1.
  const int multiple = std::max(1, (size + screenSize - 1) / screenSize);
  const int between = screenSize * multiple;
  std::vector<Tap> taps(static_cast<size_t>(size));
  for (int at = 0; at < size; ++at) {
    // The output pixel's centre on the intermediate picture, between two of its pixels.
    const double centre = (at + 0.5) * between / size - 0.5;
    const int left = std::clamp(static_cast<int>(std::floor(centre)), 0, between - 1);
    const int right = std::min(left + 1, between - 1);
    const double fraction = std::clamp(centre - left, 0.0, 1.0);
    Tap& tap = taps[static_cast<size_t>(at)];
    tap.first = left / multiple;
    tap.second = right / multiple;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround(fraction * 256));
    // A weight rounded up to 256 means the second pixel alone; storing it as both pixels with
    // weight 0 keeps weights within 0..255 and lets Scale take its copying path.
    if (tap.weight == 256) tap.first = tap.second;
    if (tap.first == tap.second) tap.weight = 0;
  }
  return taps;
}

void ScreenScaler::Resize(int width, int height) {
  if (width == Width() && height == Height()) return;
  columns_ = Taps(kDisplayWidth, width);
  rows_ = Taps(kDisplayHeight, height);
}

bool ScreenScaler::OneToOne() const {
  return Width() == kDisplayWidth && Height() == kDisplayHeight;
}

void ScreenScaler::Reached(const std::vector<Tap>& taps, int first, int last, int& outFirst,
                           int& outLast) {
  // Both screen pixels of the taps grow along the axis.
  const auto reachedFirst = std::partition_point(
      taps.begin(), taps.end(), [first](const Tap& tap) { return tap.second < first; });
  const auto pastLast = std::partition_point(taps.begin(), taps.end(),
                                             [last](const Tap& tap) { return tap.first <= last; });
  outFirst = static_cast<int>(reachedFirst - taps.begin());
  outLast = static_cast<int>(pastLast - taps.begin()) - 1;
}

PixelArea ScreenScaler::ScaledArea(const PixelArea& area) const {
  if (OneToOne()) return area;
  PixelArea reached;
  Reached(columns_, area.left, area.right, reached.left, reached.right);
  Reached(rows_, area.top, area.bottom, reached.top, reached.bottom);
  return reached;
}

void ScreenScaler::Scale(const uint32_t* screen, const PixelArea& area, uint32_t* out,
                         int pitch) const {
  const PixelArea reached = ScaledArea(area);
  // When shrinking, an area can fall between taps: at width 256 the first two are (1, 2) and (5,
  // 6), so column 3 alone gives first 1 and last 0.
  if (reached.Empty()) return;
  const size_t width = static_cast<size_t>(reached.right - reached.left + 1);
  if (OneToOne()) {  // a copy
    for (int row = reached.top; row <= reached.bottom; ++row) {
      std::memcpy(out + static_cast<size_t>(row - reached.top) * pitch,
                  screen + static_cast<size_t>(row) * kDisplayWidth + reached.left,
                  width * sizeof(uint32_t));
    }
    return;
  }
  // Screen rows scaled across, kept while consecutive output rows use them.
  std::vector<uint32_t>* across = across_;
  for (int slot = 0; slot < 2; ++slot) {
    if (across[slot].size() < width) across[slot].resize(width);
  }
  // No row is kept from an earlier call, as the buffers start at that call's reached.left and hold
  // its screen's pixels.
  int acrossRow[2] = {-1, -1};
  // Row `row` scaled across; the row `keep` stays in its slot.
  auto scaledAcross = [&](int row, int keep) -> const uint32_t* {
    for (int slot = 0; slot < 2; ++slot) {
      if (acrossRow[slot] == row) return across[slot].data();
    }
    // Overwriting the slot of `keep` would spoil the upper row while the lower one is made.
    const int slot = acrossRow[0] == keep ? 1 : 0;
    const uint32_t* source = screen + static_cast<size_t>(row) * kDisplayWidth;
    uint32_t* target = across[slot].data();
    for (size_t column = 0; column < width; ++column) {
      const Tap& tap = columns_[reached.left + column];
      target[column] = Blend(source[tap.first], source[tap.second], tap.weight);
    }
    acrossRow[slot] = row;
    return target;
  };
  for (int row = reached.top; row <= reached.bottom; ++row) {
    const Tap& tap = rows_[static_cast<size_t>(row)];
    uint32_t* target = out + static_cast<size_t>(row - reached.top) * pitch;
    const uint32_t* upper = scaledAcross(tap.first, tap.second);
    if (tap.weight == 0) {
      std::memcpy(target, upper, width * sizeof(uint32_t));
      continue;
    }
    BlendRows(upper, scaledAcross(tap.second, tap.first), tap.weight, target, width);
  }
}

}  // namespace host
