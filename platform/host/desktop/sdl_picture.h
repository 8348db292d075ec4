// The screen as SDL shows it in the host window: scaled to the output by screen_scaling.h, black
// bars around it, through a renderer or straight onto the window's surface (on X11 memory shared
// with the server, x11_shared_image.h, where it can).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/desktop/screen_scaling.h"
#include "platform/host/desktop/x11_shared_image.h"
#include "platform/host/display.h"

namespace host {

class SdlPicture {
 public:
  ~SdlPicture() { Close(); }

  // Chooses how to draw into `window`; false when nothing can draw there.
  bool Open(SDL_Window* window);
  void Close();

  // Shows a new 1024 x 768 frame (pixels 0x00RRGGBB, rows top-down) of which the areas `changed`
  // changed: only they are scaled and sent again. The pixels are read again until the next call.
  void Present(const uint32_t* pixels, const std::vector<ScreenArea>& changed);
  // Shows the last frame again, whole, placed for the output's size now (the window was exposed
  // or resized).
  void Render();
  const ScreenPlacement& Placement() const { return placement_; }
  // How Open chose to draw: "with SDL's opengl renderer", "on the window's surface (no graphics
  // device)" and the like.
  const std::string& Presentation() const { return presentation_; }
  // A compositing window manager can miss an update of the window (mutter on Xvfb does): what was
  // sent to the window's surface since the last quiet spell is sent again 0.2, 1 and 3 s after the
  // last sending; the whole output only when the window was exposed or resized meanwhile.
  // The milliseconds until the next such re-send, or -1 when none is due.
  int NextResendMs() const;
  // The output areas sent again, none when no re-send was due.
  std::vector<SDL_Rect> ResendIfDue();

 private:
  static bool Drawable(const SDL_Surface* surface);
  bool PlaceForOutput();
  std::vector<SDL_Rect> ScaleWhole();
  std::vector<SDL_Rect> ScaleAreas(const std::vector<PixelArea>& areas);
  SDL_Rect WholeOutput() const;
  void Show(const std::vector<SDL_Rect>& changed);
  bool Send(const std::vector<SDL_Rect>& changed);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: drawing on the window's surface
  X11SharedImage shared_;             // drawn on where opened
  SDL_Surface* surface_ = nullptr;    // the window's, while it is the one drawn on
  SDL_Texture* texture_ = nullptr;    // the screen scaled to the placement's size
  ScreenPlacement placement_;
  std::string presentation_;
  ScreenScaler scaler_;
  const uint32_t* frame_ = nullptr;  // the last frame presented
  static constexpr uint32_t kResendAfterMs[] = {200, 1000, 3000};
  static constexpr int kResends = sizeof(kResendAfterMs) / sizeof(kResendAfterMs[0]);
  // Beyond this many areas to send again, their bounds are sent.
  static constexpr size_t kMostResent = 16;
  int resends_ = kResends;          // re-sends made since the last update: none due at first
  uint32_t lastSent_ = 0;           // SDL's ticks
  std::vector<SDL_Rect> toResend_;  // output areas sent since the last quiet spell
};

}  // namespace host
