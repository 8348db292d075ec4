// A slot lies under every control: in the frame strips (put together as the program composes the
// screen), on the intro card and on the About card there is slot floor all the way to each
// control's corners and, around the controls that stand alone, a rim just outside.
#include <cmath>

#include "art/graphics/style.h"
#include "tests/art/graphics/art_files.h"

namespace {

struct Rect {
  int x, y, w, h;
};

// The screen from the two strips: top band, bottom band, left band, right band.
RgbImage ComposeFrame() {
  const RgbImage top_bottom = LoadBitmap("TopBottomBorder");
  const RgbImage left_right = LoadBitmap("LeftRightBorder");
  RgbImage screen(1024, 768);
  auto copy = [&screen](const RgbImage& from, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = from.At(sx + x, sy + y);
        std::copy(p, p + 3, screen.At(dx + x, dy + y));
      }
    }
  };
  copy(top_bottom, 0, 0, 1024, 90, 0, 0);
  copy(top_bottom, 0, 90, 1024, 90, 0, 678);
  copy(left_right, 0, 0, 90, 588, 0, 90);
  copy(left_right, 90, 0, 90, 588, 934, 90);
  return screen;
}

Rgb Floor() {
  const Colour c = style::kSlotFloor;
  return {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)),
          uint8_t(std::lround(c.b * 255))};
}

std::vector<Rect> StandAloneControls() {
  std::vector<Rect> controls = {{13, 20, 128, 50}, {885, 20, 128, 50}};  // Quit, Info
  for (int x : {154, 228, 302, 376, 589, 663, 737, 811}) controls.push_back({x, 9, 60, 65});
  return controls;
}

std::vector<Rect> AllControls() {
  std::vector<Rect> controls = StandAloneControls();
  const Rect others[] = {{447, 15, 64, 60},
                         {513, 15, 64, 60},
                         {350, 694, 64, 60},
                         {609, 694, 64, 60},
                         {414, 705, 196, 40}};  // and the title tile
  controls.insert(controls.end(), std::begin(others), std::end(others));
  for (int s = 0; s < 10; ++s) controls.push_back({15, 109 + 65 * s, 64, 64});
  for (int s = 10; s < 14; ++s) controls.push_back({80 + 65 * (s - 10), 694, 64, 64});
  for (int s = 14; s < 19; ++s) controls.push_back({689 + 65 * (s - 14), 694, 64, 64});
  for (int s = 19; s < 28; ++s) controls.push_back({949, 629 - 65 * (s - 19), 64, 64});
  return controls;
}

void ExpectFloorToCorners(const RgbImage& picture, const Rect& r) {
  const int inset = 5;  // clear of the shadow under the slot's upper and left walls
  for (int x : {r.x + inset, r.x + r.w - 1 - inset}) {
    for (int y : {r.y + inset, r.y + r.h - 1 - inset}) {
      EXPECT_EQ(PixelAt(picture, x, y), Floor()) << "control at " << r.x << ", " << r.y;
    }
  }
}

void ExpectRimmed(const RgbImage& picture, const Rect& r) {
  const int mid_x = r.x + r.w / 2, mid_y = r.y + r.h / 2;
  const int outside[][2] = {
      {mid_x, r.y - 1}, {mid_x, r.y + r.h}, {r.x - 1, mid_y}, {r.x + r.w, mid_y}};
  for (const auto& p : outside) {
    EXPECT_FALSE(PixelAt(picture, p[0], p[1]) == Floor())
        << "no rim at " << p[0] << ", " << p[1] << " around the control at " << r.x << ", " << r.y;
  }
  // The floor reaches the last row and column.
  EXPECT_EQ(PixelAt(picture, r.x + r.w - 1, r.y + r.h - 1), Floor());
  EXPECT_EQ(PixelAt(picture, mid_x, r.y + r.h - 1), Floor());
  EXPECT_EQ(PixelAt(picture, r.x + r.w - 1, mid_y), Floor());
}

TEST(ControlSlots, FrameFloorReachesEveryControlsCorners) {
  const RgbImage screen = ComposeFrame();
  for (const Rect& r : AllControls()) ExpectFloorToCorners(screen, r);
}

TEST(ControlSlots, StandAloneControlsOnTheFrameAreRimmed) {
  const RgbImage screen = ComposeFrame();
  for (const Rect& r : StandAloneControls()) ExpectRimmed(screen, r);
}

TEST(ControlSlots, IntroAndAboutCardsHaveASlotForTheOkButton) {
  const RgbImage intro = LoadBitmap("IntroScr"), about = LoadBitmap("AboutTextFrame");
  const Rect intro_ok{168, 388, 128, 50}, about_ok{114, 296, 128, 50};
  ExpectFloorToCorners(intro, intro_ok);
  ExpectRimmed(intro, intro_ok);
  ExpectFloorToCorners(about, about_ok);
  ExpectRimmed(about, about_ok);
}

}  // namespace
