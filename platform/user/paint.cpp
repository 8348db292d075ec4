// Update regions and the paint cycle: InvalidateRect, ValidateRect, UpdateWindow, GetUpdateRect,
// BeginPaint, EndPaint.
#include "platform/user/paint.h"

#include "platform/gdi/display.h"
#include "platform/host/display.h"

namespace user {
namespace {

int windowsToPaint = 0;

void SetUpdate(Window& window, const gdi::Region& update) {
  const bool before = !window.update.IsEmpty();
  window.update = update;
  const bool after = !window.update.IsEmpty();
  windowsToPaint += static_cast<int>(after) - static_cast<int>(before);
  if (!after) window.erase = false;
}

void AddUpdate(Window& window, const gdi::Region& area, bool erase) {
  gdi::Region update = window.update;
  update.Add(area);
  SetUpdate(window, update);
  if (erase) window.erase = true;
}

gdi::Region ClientPart(const Window& window, const gdi::Region* area) {
  gdi::Region part = area != nullptr ? *area : gdi::Region(ClientRect(window));
  part.Intersect(ClientRect(window));
  return part;
}

gdi::Region ToClient(const Window& window, const gdi::Region& screenArea) {
  gdi::Region part = screenArea;
  const POINT origin = ClientOrigin(window);
  part.Offset(-origin.x, -origin.y);
  return part;
}

// With `wholeTree` every child takes its part too; otherwise WS_CLIPCHILDREN decides.
void InvalidateScreenArea(Window& window, const gdi::Region& screenArea, bool wholeTree,
                          bool erase) {
  gdi::Region part = ToClient(window, screenArea);
  if (!wholeTree) {
    Invalidate(window, &part, erase);
    return;
  }
  if (!IsShown(window)) return;
  part.Intersect(ClientRect(window));
  if (!part.IsEmpty()) AddUpdate(window, part, erase);
  for (HWND child : std::vector<HWND>(window.children)) {
    if (Window* found = Find(child)) InvalidateScreenArea(*found, screenArea, true, erase);
  }
}

Window* FirstToPaint(Window& window) {
  if (!IsShown(window)) return nullptr;
  if (!window.update.IsEmpty()) return &window;
  for (HWND child : window.children) {
    Window* found = Find(child);
    if (found == nullptr) continue;
    if (Window* painting = FirstToPaint(*found)) return painting;
  }
  return nullptr;
}

void PaintNow(Window& window) {
  if (!window.update.IsEmpty() && IsShown(window)) SendMessageA(window.handle, WM_PAINT, 0, 0);
}

}  // namespace

void Invalidate(Window& window, const gdi::Region* area, bool erase) {
  if (!IsShown(window)) return;
  gdi::Region part = ClientPart(window, area);
  if (part.IsEmpty()) return;
  AddUpdate(window, part, erase);
  if ((window.style & WS_CLIPCHILDREN) != 0) return;
  for (HWND childHandle : std::vector<HWND>(window.children)) {
    Window* child = Find(childHandle);
    if (child == nullptr) continue;
    gdi::Region childPart = part;
    childPart.Offset(-child->rect.left, -child->rect.top);
    Invalidate(*child, &childPart, erase);
  }
}

void Validate(Window& window, const gdi::Region* area) {
  gdi::Region part = ClientPart(window, area);
  gdi::Region update = window.update;
  update.Subtract(part);
  SetUpdate(window, update);
  if ((window.style & WS_CLIPCHILDREN) != 0) return;
  for (HWND childHandle : window.children) {
    Window* child = Find(childHandle);
    if (child == nullptr) continue;
    gdi::Region childPart = part;
    childPart.Offset(-child->rect.left, -child->rect.top);
    Validate(*child, &childPart);
  }
}

void InvalidateTree(Window& window, bool erase) {
  InvalidateScreenArea(window, gdi::Region(ScreenRect(window)), true, erase);
}

void InvalidateScreenPart(Window& window, const gdi::Region& screenArea) {
  InvalidateScreenArea(window, screenArea, true, true);
}

void InvalidateUncovered(const gdi::Region& screenArea, const Window& leaving) {
  if (screenArea.IsEmpty()) return;
  if (Window* parent = Parent(leaving)) {
    InvalidateScreenArea(*parent, screenArea, false, true);
    bool below = false;
    for (HWND sibling : std::vector<HWND>(parent->children)) {
      if (below) {
        if (Window* found = Find(sibling)) InvalidateScreenArea(*found, screenArea, true, true);
      }
      if (sibling == leaving.handle) below = true;
    }
    return;
  }
  gdi::Region bare = screenArea;
  bool below = false;
  for (HWND topLevel : std::vector<HWND>(TopLevels())) {
    Window* window = Find(topLevel);
    if (window == nullptr) continue;
    if (topLevel == leaving.handle) {
      below = true;
      continue;
    }
    if (IsShown(*window)) bare.Subtract(ScreenRect(*window));
    if (below) InvalidateScreenArea(*window, screenArea, true, true);
  }
  if (bare.IsEmpty()) return;
  HDC screen = gdi::CreateDisplayDC(POINT{0, 0}, bare);
  gdi::FillSolid(screen, bare.Bounds(), RGB(0, 0, 0));
  gdi::DeleteDisplayDC(screen);
}

void ForgetUpdate(Window& window) {
  SetUpdate(window, gdi::Region());
  ForEachDescendant(window, [](Window& child) { SetUpdate(child, gdi::Region()); });
}

bool PaintPending() { return windowsToPaint > 0; }

Window* NextWindowToPaint(HWND filter) {
  if (windowsToPaint == 0) return nullptr;
  if (filter != nullptr) {
    Window* window = Find(filter);
    if (window == nullptr || window->update.IsEmpty() || !IsShown(*window)) return nullptr;
    return window;
  }
  for (HWND topLevel : TopLevels()) {
    Window* window = Find(topLevel);
    if (window == nullptr) continue;
    if (Window* painting = FirstToPaint(*window)) return painting;
  }
  return nullptr;
}

// The screen starts black, as the host shows it before the first frame.
void PresentIfChanged() {
  const std::vector<RECT> changes = gdi::TakeScreenChanges();
  if (changes.empty()) return;
  std::vector<host::ScreenArea> changed;
  changed.reserve(changes.size());
  for (const RECT& rect : changes)
    changed.push_back(host::ScreenArea{rect.left, rect.top, rect.right - 1, rect.bottom - 1});
  host::TheDisplay().Present(gdi::ScreenPixels(), changed);
}

void PresentIfIdle() {
  if (!PaintPending()) PresentIfChanged();
}

}  // namespace user

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (hWnd == nullptr) {
    for (HWND topLevel : std::vector<HWND>(user::TopLevels())) {
      if (user::Window* window = user::Find(topLevel)) user::InvalidateTree(*window, bErase);
    }
    return TRUE;
  }
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return FALSE;
  if (lpRect == nullptr) {
    user::Invalidate(*window, nullptr, bErase);
  } else {
    gdi::Region area(*lpRect);
    user::Invalidate(*window, &area, bErase);
  }
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return FALSE;
  if (lpRect == nullptr) {
    user::Validate(*window, nullptr);
  } else {
    gdi::Region area(*lpRect);
    user::Validate(*window, &area);
  }
  return TRUE;
}

// The window and its children that need it paint at once, parents first.
BOOL WINAPI UpdateWindow(HWND hWnd) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return FALSE;
  user::PaintNow(*window);
  std::vector<HWND> tree;
  if ((window = user::Find(hWnd)) != nullptr) {
    user::ForEachDescendant(*window,
                            [&tree](user::Window& child) { tree.push_back(child.handle); });
  }
  for (HWND handle : tree) {
    if (user::Window* child = user::Find(handle)) user::PaintNow(*child);
  }
  user::PresentIfIdle();
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return FALSE;
  if (lpRect != nullptr) *lpRect = window->update.Bounds();
  if (window->update.IsEmpty()) return FALSE;
  if (bErase && window->erase) {
    window->erase = false;
    gdi::Region clip = user::VisibleRegion(*window);
    const POINT origin = user::ClientOrigin(*window);
    gdi::Region update = window->update;
    update.Offset(origin.x, origin.y);
    clip.Intersect(update);
    HDC dc = gdi::CreateDisplayDC(origin, clip);
    SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    gdi::DeleteDisplayDC(dc);
  }
  return TRUE;
}

// The DC is clipped to the update region, which is validated before WM_ERASEBKGND is sent
// (test: PaintCycle.BeginPaintErasesFirstClipsToTheUpdateRegionAndValidatesIt).
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr || lpPaint == nullptr) return nullptr;
  const gdi::Region update = window->update;
  const bool erase = window->erase;
  user::SetUpdate(*window, gdi::Region());
  const POINT origin = user::ClientOrigin(*window);
  gdi::Region clip = user::VisibleRegion(*window);
  gdi::Region screenUpdate = update;
  screenUpdate.Offset(origin.x, origin.y);
  clip.Intersect(screenUpdate);
  *lpPaint = PAINTSTRUCT{};
  lpPaint->hdc = gdi::CreateDisplayDC(origin, clip);
  lpPaint->rcPaint = update.Bounds();
  if (erase) {
    lpPaint->fErase =
        SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(lpPaint->hdc), 0) == 0;
  }
  return lpPaint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
  if (lpPaint != nullptr && lpPaint->hdc != nullptr) gdi::DeleteDisplayDC(lpPaint->hdc);
  return TRUE;
}
