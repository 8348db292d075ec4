// The picture on SDL's dummy video driver, whose window surface is memory the test reads: after
// each frame the surface shows the screen scaled, though a frame scales again only what changed.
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

TEST(SdlPicture, ShowsTheScreenScaledAfterEachFrame) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1600, 1080, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  {
    host::SdlPicture picture;
    ASSERT_TRUE(picture.Open(window));
    std::vector<uint32_t> screen(kDisplayWidth * kDisplayHeight, 0xEFEFEF);
    picture.Present(screen.data(), 0, kDisplayHeight - 1);
    EXPECT_EQ(Differences(window, picture, screen), 0) << "the first frame";

    // Frames of the same screen, with the rows drawn on: pixels far apart, a diagonal like a
    // fill's edge across tiles, a pixel back to its old colour, rows drawn on with no change.
    struct Frame {
      const char* what;
      std::vector<std::pair<int, int>> pixels;
      uint32_t colour;
      int first, last;
    };
    std::vector<std::pair<int, int>> diagonal;
    for (int at = 0; at < 300; ++at) diagonal.push_back({200 + at, 100 + at});
    const Frame frames[] = {
        {"corners", {{0, 0}, {1023, 767}, {1023, 0}}, 0x202022, 0, kDisplayHeight - 1},
        {"a diagonal", diagonal, 0xC1271D, 100, 399},
        {"a pixel back", {{1023, 767}}, 0xEFEFEF, 767, 767},
        {"no change", {}, 0, 0, kDisplayHeight - 1},
    };
    for (const Frame& frame : frames) {
      for (auto [x, y] : frame.pixels)
        screen[static_cast<size_t>(y) * kDisplayWidth + x] = frame.colour;
      picture.Present(screen.data(), frame.first, frame.last);
      EXPECT_EQ(Differences(window, picture, screen), 0) << frame.what;
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
