#include "platform/host/desktop/x11_errors.h"

#include <X11/Xlib.h>

namespace host {
namespace {

XErrorHandler sdlHandler = nullptr;
bool* connectionLost = nullptr;
void (*endSession)() = nullptr;

int PassOverVanishedWindow(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return sdlHandler != nullptr ? sdlHandler(display, error) : 0;
}

// The handler is the process's, for both of SDL's connections. It never returns, so libX11's
// exit handler of a connection (called only after it returns) has nothing to add.
int EndSessionWithoutXlib(::Display*) {
  *connectionLost = true;
  endSession();
  return 0;  // not reached: the session's end ends the process
}

}  // namespace

void EndSessionOnLostConnection(bool& lost, void (*end)()) {
  connectionLost = &lost;
  endSession = end;
  XSetIOErrorHandler(EndSessionWithoutXlib);
}

void PassOverVanishedWindows() {
  const XErrorHandler previous = XSetErrorHandler(PassOverVanishedWindow);
  if (previous != PassOverVanishedWindow) sdlHandler = previous;
}

}  // namespace host
