// The windows of this process: their data, the tree of parents and children, the Z order of
// top-level windows, and geometry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/user/user.h"

namespace user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;       // for a child window
  HWND owner = nullptr;        // for a top-level window: the top-level window that owns it
  std::vector<HWND> children;  // the top of the Z order first
  RECT rect = {};              // in the parent's client coordinates, or the screen's
  std::string text;
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;  // a child window's identifier
  LONG_PTR userData = 0;
  std::vector<char> extra;  // the class's window extra bytes
  std::thread::id thread;
  gdi::Region update;  // client coordinates
  bool erase = false;  // WM_ERASEBKGND owed before the next paint
  bool destroying = false;
};

// The window with this handle in this process, or null.
Window* Find(HWND handle);
Window& Add(std::unique_ptr<Window> window);  // gives the window a handle
void Remove(HWND handle);
// Whether `handle` names a window of this process; from any thread.
bool IsLiveHandle(HWND handle);

// Top-level windows, the top of the Z order first.
std::vector<HWND>& TopLevels();
// The siblings list that holds `window`: its parent's children or the top-level windows.
std::vector<HWND>& Siblings(const Window& window);

Window* Parent(const Window& window);
Window& Root(Window& window);  // the top-level window that holds it
bool IsAncestor(const Window& ancestor, const Window& window);  // or the window itself

RECT ScreenRect(const Window& window);
POINT ClientOrigin(const Window& window);  // the client area's top left on the screen
RECT ClientRect(const Window& window);     // (0, 0) to the size

// Shown on the screen: it and all its parents visible, its top-level window not minimised.
bool IsShown(const Window& window);
// It and all its parents enabled.
bool IsEnabledChain(const Window& window);

// Every window, each parent before its children, the top of the Z order first.
void ForEachWindow(const std::function<void(Window&)>& visit);
// `window`'s children and their children, the same way.
void ForEachDescendant(Window& window, const std::function<void(Window&)>& visit);

// The window shown at a screen point: the deepest shown window containing it, not descending
// into a disabled window; null over the bare screen.
Window* WindowAtPoint(POINT screen);

}  // namespace user
