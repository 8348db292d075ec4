// The picture's pixels in memory shared with the X server (MIT-SHM), sent to the window one
// rectangle a request and then flushed, with no round trip: SDL's window surface waits for the
// server's answer (XSync) after every update, which cost every frame of a fill a sleep and a
// wake-up of the program and a reply of the server. The next frame is drawn while the server
// may still be copying this one's rectangles; a pixel it copies late is one that changed again,
// which the next frame sends again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

class X11SharedImage {
 public:
  X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;
  ~X11SharedImage();

  // For `window` on SDL's X11 driver whose server can share memory with the program and shows
  // it in 32-bit pixels 0x00RRGGBB; false elsewhere, where SDL's window surface serves.
  bool Open(SDL_Window* window);
  bool Opened() const;
  // Lets go of the memory without a word to the server (whose connection may be gone): the
  // server's side goes with the connection.
  void Close();

  // Pixels for a window of width x height, all black; false when they could not be made.
  bool Resize(int width, int height);
  uint32_t* Pixels() const;
  int Pitch() const;  // in pixels

  // Sends the rectangles (inside the pixels) to the window.
  void Send(const std::vector<SDL_Rect>& rects);

 private:
  struct Connection;  // Xlib's side
  std::unique_ptr<Connection> x_;
};

}  // namespace host
