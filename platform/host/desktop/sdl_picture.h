// The screen as SDL shows it in the host window: scaled to the output by screen_scaling.h, black
// bars around it, through a renderer or straight onto the window's surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/host/desktop/screen_scaling.h"
#include "platform/host/display.h"

namespace host {

class SdlPicture {
 public:
  ~SdlPicture() { Close(); }

  // Chooses how to draw into `window`; false when nothing can draw there.
  bool Open(SDL_Window* window);
  void Close();

  // Shows a new 1024 x 768 frame (pixels 0x00RRGGBB, rows top-down) whose rows first..last
  // changed; the pixels are read again until the next call.
  void Present(const uint32_t* pixels, int first, int last);
  // Shows the last frame again, placed for the output's size now.
  void Render();
  const ScreenPlacement& Placement() const { return placement_; }
  // A compositing window manager can miss an update of the window (mutter on Xvfb does): the
  // whole picture is sent again 0.2, 1 and 3 s after the last one sent to the window's surface.
  // The milliseconds until the next such re-send, or -1 when none is due.
  int NextResendMs() const;
  void ResendIfDue();

 private:
  // The screen in tiles of 64 x 16 pixels: a frame scales and sends again only the tiles whose
  // digest changed, so that the few thousand pixels a frame of a fill changes cost little on a
  // large output, while the whole page is drawn again at every frame.
  static constexpr int kTileWidth = 64;
  static constexpr int kTileHeight = 16;
  static constexpr int kTilesAcross = kDisplayWidth / kTileWidth;
  static constexpr int kTilesDown = kDisplayHeight / kTileHeight;
  static_assert(kDisplayWidth % kTileWidth == 0 && kDisplayHeight % kTileHeight == 0);

  static bool Drawable(const SDL_Surface* surface);
  bool PlaceForOutput();
  uint64_t TileDigest(int tileX, int tileY) const;
  std::vector<PixelArea> TakeChanges(int first, int last);
  std::vector<SDL_Rect> ScaleWhole();
  std::vector<SDL_Rect> ScaleAreas(const std::vector<PixelArea>& areas);
  SDL_Rect WholeOutput() const;
  void Show(const std::vector<SDL_Rect>& changed);
  bool Send(const std::vector<SDL_Rect>& changed);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: drawing on the window's surface
  SDL_Surface* surface_ = nullptr;    // the window's, while it is the one drawn on
  SDL_Texture* texture_ = nullptr;    // the screen scaled to the placement's size
  ScreenPlacement placement_;
  ScreenScaler scaler_;
  const uint32_t* frame_ = nullptr;  // the last frame presented
  // The digests of the screen's tiles as last scaled, rows of tiles top first.
  std::vector<uint64_t> digests_ = std::vector<uint64_t>(kTilesAcross * kTilesDown);
  static constexpr uint32_t kResendAfterMs[] = {200, 1000, 3000};
  static constexpr int kResends = sizeof(kResendAfterMs) / sizeof(kResendAfterMs[0]);
  int resends_ = kResends;  // re-sends made since the last update: none due at first
  uint32_t lastSent_ = 0;   // SDL's ticks
};

}  // namespace host
