/*
 * Edits the EWMH full-screen state of SDL's X11 window through Xlib, on SDL's own connection. Both
 * functions take the display and window from SDL, then let the map state on the server decide.
 * Before the map the property is written or deleted directly; once mapped, setting is refused and
 * ending goes through a message to the window manager.
 */
#include "platform/host/desktop/x11_full_screen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {
namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

bool X11WindowOf(SDL_Window* window, X11Window& x11) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  x11.display = info.info.x11.display;
  x11.window = info.info.x11.window;
  return true;
}

// A failed query counts as not mapped.
bool Mapped(const X11Window& x11) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(x11.display, x11.window, &attributes) != 0 &&
         attributes.map_state != IsUnmapped;
}

}  // namespace

bool SetX11FullScreenBeforeMap(SDL_Window* window) {
  X11Window x11;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) == 0 || !X11WindowOf(window, x11) ||
      Mapped(x11)) {
    return false;
  }
  const Atom state = XInternAtom(x11.display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(x11.display, "_NET_WM_STATE_FULLSCREEN", False);
  // Format 32 makes Xlib read the data as longs, the size of an Atom, so the atom is passed as it
  // is. Replacing drops whatever other states the property held.
  XChangeProperty(x11.display, x11.window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&fullScreen), 1);
  XFlush(x11.display);
  return true;
}

void EndX11FullScreen(SDL_Window* window) {
  X11Window x11;
  if (!X11WindowOf(window, x11)) return;
  const Atom state = XInternAtom(x11.display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(x11.display, "_NET_WM_STATE_FULLSCREEN", False);
  if (!Mapped(x11)) {
    XDeleteProperty(x11.display, x11.window, state);
  } else {
    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = x11.window;
    request.xclient.message_type = state;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 0;  // _NET_WM_STATE_REMOVE
    request.xclient.data.l[1] = static_cast<long>(fullScreen);
    // l[2] stays 0 from the initializer: no second state is to change.
    request.xclient.data.l[3] = 1;  // from a normal application
    XSendEvent(x11.display, DefaultRootWindow(x11.display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &request);
  }
  // Nothing here waits for a reply, so without the flush the request could sit in Xlib's buffer.
  XFlush(x11.display);
}

}  // namespace host
