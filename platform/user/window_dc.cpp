// GetDC, GetWindowDC, ReleaseDC: DCs on a window's visible part of the screen.
#include "platform/gdi/display.h"
#include "platform/host/display.h"
#include "platform/user/paint.h"

// Without WS_CLIPCHILDREN the DC draws over the children (test:
// PaintCycle.ParentDcDrawsOverTheChildrenUnlessClipChildren).
HDC WINAPI GetDC(HWND hWnd) {
  if (hWnd == nullptr) {
    return gdi::CreateDisplayDC(POINT{0, 0},
                                gdi::Region(RECT{0, 0, host::kDisplayWidth, host::kDisplayHeight}));
  }
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return nullptr;
  return gdi::CreateDisplayDC(user::ClientOrigin(*window), user::VisibleRegion(*window));
}

// There is no non-client area: the window's DC is its client DC.
HDC WINAPI GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

// What was drawn reaches the display now, unless windows still have to paint: animation frames
// drawn between message checks are each shown (test:
// Presenting.EveryFrameDrawnThroughGetDcIsShown).
int WINAPI ReleaseDC(HWND, HDC hDC) {
  if (!gdi::IsDisplayDC(hDC)) return 0;
  gdi::DeleteDisplayDC(hDC);
  user::PresentIfIdle();
  return 1;
}
