// Where the window goes on SDL's X11 driver. SDL lists RandR's outputs, not its monitors (one
// framebuffer split with `xrandr --setmonitor` is one display to it), and keeps the sizes it read
// at start; here RandR is asked each time. Full screen covers one monitor, the primary one, else
// the one at 0,0; without a window manager nobody else moves the window, so it follows every
// change of the screen's size or monitors itself. A window (--window) fits its frame into the
// desktop's work area.
#pragma once

#include <SDL.h>

#include "platform/host/desktop/screen_scaling.h"

namespace host {

class X11Screens {
 public:
  // For `window` on SDL's X11 driver; false elsewhere (or without RandR 1.5), where SDL's own
  // displays serve.
  bool Open(SDL_Window* window);
  bool Opened() const { return display_ != nullptr; }

  // Moves and sizes the window over the primary monitor and tells an EWMH window manager to make
  // it that monitor's full screen (_NET_WM_FULLSCREEN_MONITORS).
  void CoverPrimaryMonitor();
  // Whether the primary monitor is the whole screen (one monitor, or none that RandR lists).
  bool PrimaryMonitorIsTheScreen() const;
  // Whether an X event that SDL passed on says the screen's size or its monitors changed.
  bool LayoutChanged(const SDL_SysWMmsg& message) const;
  // Where a window and its frame may go: the work area (_NET_WORKAREA) on the primary monitor.
  DesktopRect WorkArea() const;
  // The frame the window manager will put around the window (_NET_FRAME_EXTENTS, asked for with
  // _NET_REQUEST_FRAME_EXTENTS before the window shows); none without a window manager, or when
  // it does not answer within half a second.
  FrameExtents Frame() const;
  // Moves the window's frame to (x, y) of the screen.
  void MoveFrame(int x, int y) const;

 private:
  struct Monitor {
    DesktopRect area;
    int index;  // in RandR's list, which is also Xinerama's
  };
  Monitor PrimaryMonitor() const;
  bool WindowManagerRuns() const;

  void* display_ = nullptr;   // Xlib's Display, SDL's connection
  unsigned long window_ = 0;  // the X window
};

}  // namespace host
