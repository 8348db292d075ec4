// Waiting for the X server without SDL's wait: SDL reads the connection twice before it sleeps,
// and the program wakes 20 times a second for its timer, so an idle wake-up cost about twice what
// it needs. Here the wait checks what is already read, then sleeps on the connection and on a
// wake-up descriptor of its own.
#pragma once

#include <SDL.h>

namespace host {

class X11Wait {
 public:
  X11Wait() = default;
  X11Wait(const X11Wait&) = delete;
  X11Wait& operator=(const X11Wait&) = delete;
  ~X11Wait();

  // For `window` on SDL's X11 driver; false elsewhere, where SDL's own wait serves.
  bool Open(SDL_Window* window);
  bool Opened() const { return wakeFd_ >= 0; }

  // Returns when an event may be waiting (in SDL's queue, in Xlib's or on the connection), Wake
  // was called, or timeoutMs passed (< 0: no limit).
  void Wait(int timeoutMs);
  // From any thread.
  void Wake();

 private:
  void* display_ = nullptr;  // Xlib's Display
  int wakeFd_ = -1;
};

}  // namespace host
