#include "platform/host/desktop/x11_errors.h"

#include <X11/Xlib.h>

namespace host {
namespace {

XErrorHandler sdlHandler = nullptr;

int PassOverVanishedWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return sdlHandler != nullptr ? sdlHandler(display, error) : 0;
}

}  // namespace

void PassOverVanishedWindows() {
  const XErrorHandler previous = XSetErrorHandler(PassOverVanishedWindow);
  if (previous != PassOverVanishedWindow) sdlHandler = previous;
}

}  // namespace host
