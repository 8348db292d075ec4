#include "platform/host/desktop/x11_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace host {

X11Wait::~X11Wait() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

bool X11Wait::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return false;
  display_ = info.info.x11.display;
  return true;
}

void X11Wait::Wait(int timeoutMs) {
  auto* display = static_cast<Display*>(display_);
  XFlush(display);  // which may read events into Xlib's queue, so before looking there
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
      XEventsQueued(display, QueuedAlready) > 0) {
    return;
  }
  pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  poll(fds, 2, timeoutMs);
  if ((fds[1].revents & POLLIN) != 0) {
    uint64_t count = 0;
    if (read(wakeFd_, &count, sizeof count) < 0) return;
  }
}

void X11Wait::Wake() {
  const uint64_t one = 1;
  if (write(wakeFd_, &one, sizeof one) < 0) return;  // full: a wake-up is pending anyway
}

}  // namespace host
