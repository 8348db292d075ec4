// A slot lies under every control: in the frame strips (put together as the program composes the
// screen), on the intro card and on the About card there is slot floor all the way to each
// control's corners and, around the controls that stand alone, a rim just outside.
#include <cmath>

#include "art/graphics/style.h"
#include "screen/screen_layout.h"
#include "tests/art/graphics/art_files.h"

namespace {

// The screen from the two strips: top band, bottom band, left band, right band.
RgbImage ComposeFrame() {
  const RgbImage top_bottom = LoadBitmap("TopBottomBorder");
  const RgbImage left_right = LoadBitmap("LeftRightBorder");
  RgbImage screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  auto copy = [&screen](const RgbImage& from, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = from.At(sx + x, sy + y);
        std::copy(p, p + 3, screen.At(dx + x, dy + y));
      }
    }
  };
  const int band = FRAME_BAND;
  copy(top_bottom, 0, 0, SCREEN_WIDTH, band, 0, 0);
  copy(top_bottom, 0, band, SCREEN_WIDTH, band, 0, PAGE_BOTTOM);
  copy(left_right, 0, 0, band, PAGE_HEIGHT, 0, band);
  copy(left_right, band, 0, band, PAGE_HEIGHT, PAGE_RIGHT, band);
  return screen;
}

Rgb Floor() {
  const Colour c = style::kSlotFloor;
  return {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)),
          uint8_t(std::lround(c.b * 255))};
}

std::vector<ScreenRect> StandAloneControls() {
  std::vector<ScreenRect> controls = {QUIT_BUTTON, INFO_BUTTON};
  controls.insert(controls.end(), std::begin(TAB_BUTTONS), std::end(TAB_BUTTONS));
  return controls;
}

std::vector<ScreenRect> AllControls() {
  std::vector<ScreenRect> controls = StandAloneControls();
  const ScreenRect others[] = {PRINT_BUTTON, CLEAR_BUTTON, PAGE_UP_BUTTON, PAGE_DOWN_BUTTON,
                               TITLE_TILE};
  controls.insert(controls.end(), std::begin(others), std::end(others));
  controls.insert(controls.end(), std::begin(SWATCH_BUTTONS), std::end(SWATCH_BUTTONS));
  return controls;
}

void ExpectFloorToCorners(const RgbImage& picture, const ScreenRect& r) {
  const int inset = 5;  // clear of the shadow under the slot's upper and left walls
  for (int x : {r.x + inset, r.x + r.width - 1 - inset}) {
    for (int y : {r.y + inset, r.y + r.height - 1 - inset}) {
      EXPECT_EQ(PixelAt(picture, x, y), Floor()) << "control at " << r.x << ", " << r.y;
    }
  }
}

void ExpectRimmed(const RgbImage& picture, const ScreenRect& r) {
  const int mid_x = r.x + r.width / 2, mid_y = r.y + r.height / 2;
  const int outside[][2] = {
      {mid_x, r.y - 1}, {mid_x, r.y + r.height}, {r.x - 1, mid_y}, {r.x + r.width, mid_y}};
  for (const auto& p : outside) {
    EXPECT_FALSE(PixelAt(picture, p[0], p[1]) == Floor())
        << "no rim at " << p[0] << ", " << p[1] << " around the control at " << r.x << ", " << r.y;
  }
  // The floor reaches the last row and column.
  EXPECT_EQ(PixelAt(picture, r.x + r.width - 1, r.y + r.height - 1), Floor());
  EXPECT_EQ(PixelAt(picture, mid_x, r.y + r.height - 1), Floor());
  EXPECT_EQ(PixelAt(picture, r.x + r.width - 1, mid_y), Floor());
}

TEST(ControlSlots, FrameFloorReachesEveryControlsCorners) {
  const RgbImage screen = ComposeFrame();
  for (const ScreenRect& r : AllControls()) ExpectFloorToCorners(screen, r);
}

TEST(ControlSlots, StandAloneControlsOnTheFrameAreRimmed) {
  const RgbImage screen = ComposeFrame();
  for (const ScreenRect& r : StandAloneControls()) ExpectRimmed(screen, r);
}

TEST(ControlSlots, IntroAndAboutCardsHaveASlotForTheOkButton) {
  const RgbImage intro = LoadBitmap("IntroScr"), about = LoadBitmap("AboutTextFrame");
  ExpectFloorToCorners(intro, INTRO_OK_IN_PICTURE);
  ExpectRimmed(intro, INTRO_OK_IN_PICTURE);
  ExpectFloorToCorners(about, ABOUT_OK_IN_BOX);
  ExpectRimmed(about, ABOUT_OK_IN_BOX);
}

}  // namespace
