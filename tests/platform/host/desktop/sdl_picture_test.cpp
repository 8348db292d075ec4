// The picture on SDL's dummy video driver, whose window surface is memory the test reads: after
// each frame the surface shows the screen scaled, though a frame scales and sends again only the
// areas that changed; and what is sent again after a quiet spell.
#include "platform/host/desktop/sdl_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using host::kDisplayHeight;
using host::kDisplayWidth;

// Output pixels that differ from the screen scaled whole, with black bars around it.
int Differences(SDL_Window* window, const host::SdlPicture& picture,
                const std::vector<uint32_t>& screen) {
  const host::ScreenPlacement& place = picture.Placement();
  host::ScreenScaler scaler;
  scaler.Resize(place.width, place.height);
  std::vector<uint32_t> scaled(static_cast<size_t>(place.width) * place.height);
  scaler.Scale(screen.data(), host::PixelArea{0, 0, kDisplayWidth - 1, kDisplayHeight - 1},
               scaled.data(), place.width);
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  int differences = 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const bool inside =
          x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
      const uint32_t expected =
          inside ? scaled[static_cast<size_t>(y - place.y) * place.width + x - place.x] : 0;
      differences += (row[x] & 0xFFFFFF) != expected;
    }
  }
  return differences;
}

const host::ScreenArea kWhole = {0, 0, kDisplayWidth - 1, kDisplayHeight - 1};

class SdlPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    window_ = SDL_CreateWindow("", 0, 0, 1600, 1080, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlPicture, ShowsTheScreenScaledAfterEachFrame) {
  host::SdlPicture picture;
  ASSERT_TRUE(picture.Open(window_));
  std::vector<uint32_t> screen(kDisplayWidth * kDisplayHeight, 0xEFEFEF);
  picture.Present(screen.data(), {kWhole});
  EXPECT_EQ(Differences(window_, picture, screen), 0) << "the first frame";

  // Frames of the same screen with the areas that changed: pixels far apart, a diagonal like a
  // fill's edge, a pixel back to its old colour, an area given that did not change.
  struct Frame {
    const char* what;
    std::vector<std::pair<int, int>> pixels;
    uint32_t colour;
    std::vector<host::ScreenArea> changed;
  };
  std::vector<std::pair<int, int>> diagonal;
  std::vector<host::ScreenArea> diagonalAreas;
  for (int at = 0; at < 300; ++at) {
    diagonal.push_back({200 + at, 100 + at});
    diagonalAreas.push_back({200 + at, 100 + at, 200 + at, 100 + at});
  }
  const Frame frames[] = {
      {"corners",
       {{0, 0}, {1023, 767}, {1023, 0}},
       0x202022,
       {{0, 0, 0, 0}, {1023, 767, 1023, 767}, {1023, 0, 1023, 0}}},
      {"a diagonal", diagonal, 0xC1271D, diagonalAreas},
      {"a pixel back", {{1023, 767}}, 0xEFEFEF, {{1023, 767, 1023, 767}}},
      {"no change", {}, 0, {kWhole}},
  };
  for (const Frame& frame : frames) {
    for (auto [x, y] : frame.pixels)
      screen[static_cast<size_t>(y) * kDisplayWidth + x] = frame.colour;
    picture.Present(screen.data(), frame.changed);
    EXPECT_EQ(Differences(window_, picture, screen), 0) << frame.what;
  }
}

// What a re-send after a quiet spell sends: the areas changed since the last quiet spell, and
// the whole output once the window was exposed.
TEST_F(SdlPicture, ResendsTheChangedAreaAndAllOfItAfterAnExposure) {
  host::SdlPicture picture;
  ASSERT_TRUE(picture.Open(window_));
  std::vector<uint32_t> screen(kDisplayWidth * kDisplayHeight, 0xEFEFEF);
  const auto resends = [&picture] {
    std::vector<std::vector<SDL_Rect>> sent;
    while (picture.NextResendMs() >= 0) {
      SDL_Delay(static_cast<Uint32>(picture.NextResendMs()));
      std::vector<SDL_Rect> areas = picture.ResendIfDue();
      if (!areas.empty()) sent.push_back(areas);
    }
    return sent;
  };
  const host::ScreenPlacement& place = picture.Placement();
  const auto isWholeOutput = [&place](const std::vector<SDL_Rect>& sent) {
    return sent.size() == 1 && sent[0].x == 0 && sent[0].y == 0 && sent[0].w == place.outputWidth &&
           sent[0].h == place.outputHeight;
  };
  picture.Present(screen.data(), {kWhole});
  std::vector<std::vector<SDL_Rect>> sent = resends();
  ASSERT_EQ(sent.size(), 3u);
  ASSERT_EQ(sent[2].size(), 1u);
  EXPECT_EQ(sent[2][0].x, place.x) << "the first frame";
  EXPECT_EQ(sent[2][0].w * sent[2][0].h, place.width * place.height) << "the first frame";

  screen[100 * kDisplayWidth + 100] = 0x102030;
  picture.Present(screen.data(), {{100, 100, 100, 100}});
  sent = resends();
  ASSERT_EQ(sent.size(), 3u);
  for (const std::vector<SDL_Rect>& each : sent) {
    ASSERT_EQ(each.size(), 1u);
    // The output pixels that screen pixel reaches (scaled by 1.40625, sharp: two or three).
    EXPECT_GE(each[0].x, place.x + 139);
    EXPECT_LE(each[0].x + each[0].w, place.x + 143);
    EXPECT_LE(each[0].w * each[0].h, 9);
  }
  EXPECT_EQ(Differences(window_, picture, screen), 0);

  picture.Render();
  sent = resends();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(isWholeOutput(sent[0]) && isWholeOutput(sent[2])) << "after an exposure";
}

}  // namespace
