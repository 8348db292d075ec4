#include "platform/host/desktop/x11_screens.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace host {
namespace {

// A property of 32-bit items (Xlib hands them over as longs), empty where the window has none.
std::vector<long> CardinalProperty(::Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      format == 32 && data != nullptr) {
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

void SendToRoot(::Display* display, Window window, const char* message, const long (&data)[5]) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  std::copy(data, data + 5, event.xclient.data.l);
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool Overlap(const DesktopRect& a, const DesktopRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where a and b overlap; a where they do not.
DesktopRect Intersection(const DesktopRect& a, const DesktopRect& b) {
  if (!Overlap(a, b)) return a;
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  return {left, top, std::min(a.x + a.width, b.x + b.width) - left,
          std::min(a.y + a.height, b.y + b.height) - top};
}

}  // namespace

bool X11Screens::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  ::Display* display = info.info.x11.display;
  int major = 0;
  int minor = 0;
  if (!XRRQueryVersion(display, &major, &minor) || major * 100 + minor < 105) return false;
  // The root window's own configure tells of a new screen size; what SDL selected there stays.
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, root, &attributes) == 0) return false;
  XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  display_ = display;
  window_ = info.info.x11.window;
  return true;
}

// RandR's primary monitor, else the one at 0,0, else the first; the whole screen where RandR
// lists none. Monitors are kept to the screen: one that `xrandr --setmonitor` made stays in the
// list when the screen shrinks away from it.
X11Screens::Monitor X11Screens::PrimaryMonitor() const {
  auto* display = static_cast<::Display*>(display_);
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, root, &attributes) == 0) return {{}, 0};
  const DesktopRect screen = {0, 0, attributes.width, attributes.height};
  Monitor chosen = {screen, 0};
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
  if (monitors == nullptr) return chosen;
  int rank = 3;  // 0 primary, 1 at 0,0, 2 any other, 3 none yet
  for (int at = 0; at < count; ++at) {
    const XRRMonitorInfo& monitor = monitors[at];
    const DesktopRect area = {monitor.x, monitor.y, monitor.width, monitor.height};
    if (!Overlap(area, screen)) continue;
    const int its = monitor.primary ? 0 : monitor.x == 0 && monitor.y == 0 ? 1 : 2;
    if (its < rank) {
      rank = its;
      chosen = {Intersection(area, screen), at};
    }
  }
  XRRFreeMonitors(monitors);
  return chosen;
}

void X11Screens::CoverPrimaryMonitor() {
  auto* display = static_cast<::Display*>(display_);
  const Monitor monitor = PrimaryMonitor();
  if (monitor.area.width <= 0 || monitor.area.height <= 0) return;
  XMoveResizeWindow(display, window_, monitor.area.x, monitor.area.y,
                    static_cast<unsigned>(monitor.area.width),
                    static_cast<unsigned>(monitor.area.height));
  // Top, bottom, left and right edges all on the one monitor; 1: from an application.
  const long index = monitor.index;
  SendToRoot(display, window_, "_NET_WM_FULLSCREEN_MONITORS", {index, index, index, index, 1});
  XFlush(display);
}

bool X11Screens::PrimaryMonitorIsTheScreen() const {
  auto* display = static_cast<::Display*>(display_);
  XWindowAttributes root;
  if (XGetWindowAttributes(display, DefaultRootWindow(display), &root) == 0) return true;
  const DesktopRect monitor = PrimaryMonitor().area;
  return monitor.x == 0 && monitor.y == 0 && monitor.width == root.width &&
         monitor.height == root.height;
}

bool X11Screens::LayoutChanged(const SDL_SysWMmsg& message) const {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  XEvent event = message.msg.x11.event;
  if (event.type != ConfigureNotify ||
      event.xconfigure.window != DefaultRootWindow(static_cast<::Display*>(display_))) {
    return false;
  }
  XRRUpdateConfiguration(&event);  // Xlib's own record of the screen's size
  return true;
}

DesktopRect X11Screens::WorkArea() const {
  auto* display = static_cast<::Display*>(display_);
  const DesktopRect monitor = PrimaryMonitor().area;
  const Window root = DefaultRootWindow(display);
  const std::vector<long> areas = CardinalProperty(display, root, "_NET_WORKAREA");
  const std::vector<long> desktop = CardinalProperty(display, root, "_NET_CURRENT_DESKTOP");
  const size_t first = 4 * static_cast<size_t>(desktop.empty() ? 0 : desktop[0]);
  if (areas.size() < first + 4) return monitor;
  const DesktopRect area = {static_cast<int>(areas[first]), static_cast<int>(areas[first + 1]),
                            static_cast<int>(areas[first + 2]), static_cast<int>(areas[first + 3])};
  return Intersection(monitor, area);
}

bool X11Screens::WindowManagerRuns() const {
  auto* display = static_cast<::Display*>(display_);
  const std::vector<long> check =
      CardinalProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
  // The window manager's own window names itself again; a stale one is gone.
  return !check.empty() &&
         !CardinalProperty(display, static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK")
              .empty();
}

FrameExtents X11Screens::Frame() const {
  auto* display = static_cast<::Display*>(display_);
  FrameExtents frame;
  if (!WindowManagerRuns()) return frame;
  std::vector<long> extents = CardinalProperty(display, window_, "_NET_FRAME_EXTENTS");
  if (extents.size() < 4) {
    SendToRoot(display, window_, "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (extents.size() < 4 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      extents = CardinalProperty(display, window_, "_NET_FRAME_EXTENTS");
    }
  }
  if (extents.size() < 4) return frame;
  frame.left = static_cast<int>(extents[0]);
  frame.right = static_cast<int>(extents[1]);
  frame.top = static_cast<int>(extents[2]);
  frame.bottom = static_cast<int>(extents[3]);
  return frame;
}

// With the window's default gravity (north-west) the window manager puts the frame's corner where
// the window is asked to be.
void X11Screens::MoveFrame(int x, int y) const {
  auto* display = static_cast<::Display*>(display_);
  XMoveWindow(display, window_, x, y);
  XFlush(display);
}

}  // namespace host
