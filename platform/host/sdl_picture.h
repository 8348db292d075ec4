// The screen as SDL shows it in the host window: scaled to the renderer's output by
// screen_scaling.h, black bars around it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/host/display.h"
#include "platform/host/screen_scaling.h"

namespace host {

class SdlPicture {
 public:
  ~SdlPicture() { Close(); }

  // Makes the renderer for `window`; false when none can be made.
  bool Open(SDL_Window* window);
  void Close();

  // Shows a new 1024 x 768 frame (pixels 0x00RRGGBB, rows top-down).
  void Present(const uint32_t* pixels);
  // Shows the last frame again, placed for the output's size now.
  void Render();
  const ScreenPlacement& Placement() const { return placement_; }

 private:
  bool PlaceForOutput();
  void ScaleRows(int first, int last);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the screen scaled to the placement's size
  ScreenPlacement placement_;
  ScreenScaler scaler_;
  std::vector<uint32_t> frame_ = std::vector<uint32_t>(kDisplayWidth * kDisplayHeight);
  bool presented_ = false;
};

}  // namespace host
