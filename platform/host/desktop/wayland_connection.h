// SDL 2's Wayland driver goes on as if nothing happened when the compositor's connection breaks
// (the compositor ended): its reads fail and nothing more arrives. Here the connection's own
// error tells the display that it is gone.
#pragma once

#include <SDL.h>

namespace host {

class WaylandConnection {
 public:
  // For `window` on SDL's Wayland driver; false elsewhere.
  bool Open(SDL_Window* window);
  // Whether the connection broke; false when not open.
  bool Broken() const;

 private:
  void* display_ = nullptr;  // the client's wl_display
};

}  // namespace host
