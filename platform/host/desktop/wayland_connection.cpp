/*
 * Takes the wl_display from SDL's window information, then polls libwayland for its error, which
 * stays set once a connection has failed, so a break is noticed whenever Broken is next called.
 */
#include "platform/host/desktop/wayland_connection.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

namespace host {

bool WaylandConnection::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
  display_ = info.info.wl.display;
  return display_ != nullptr;
}

bool WaylandConnection::Broken() const {
  return display_ != nullptr && wl_display_get_error(static_cast<wl_display*>(display_)) != 0;
}

}  // namespace host
