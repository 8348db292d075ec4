// DefWindowProcA: what a window does with the messages its procedure leaves.
#include "platform/gdi/gdi.h"
#include "platform/user/window_list.h"

namespace {

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// A child offers WM_SETCURSOR to its parent first; then the class cursor is set over the client
// area (test: InputRouting.SetCursorIsOfferedToTheParentFirst).
LRESULT OnSetCursor(const user::Window& window, WPARAM wParam, LPARAM lParam) {
  if ((window.style & WS_CHILD) != 0 && window.parent != nullptr &&
      SendMessageA(window.parent, WM_SETCURSOR, wParam, lParam) != 0) {
    return TRUE;
  }
  const short hitTest = static_cast<short>(LOWORD(lParam));
  if (hitTest == HTCLIENT) {
    if (window.windowClass->cursor == nullptr) return FALSE;
    SetCursor(window.windowClass->cursor);
    return TRUE;
  }
  if (hitTest == HTERROR && IsButtonDown(HIWORD(lParam))) MessageBeep(0);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return FALSE;
}

LRESULT OnEraseBackground(const user::Window& window, HDC dc) {
  HBRUSH brush = window.windowClass->background;
  if (brush == nullptr) return 0;
  RECT client = user::ClientRect(window);
  FillRect(dc, &client, brush);
  return 1;
}

// Alt+F4 closes the top-level window through WM_SYSCOMMAND SC_CLOSE (test:
// InputRouting.AltF4ClosesTheTopLevelWindow).
LRESULT OnSysKeyDown(user::Window& window, WPARAM key, LPARAM flags) {
  const bool alt = (flags & (1 << 29)) != 0;
  if (!alt || key != VK_F4) return 0;
  user::Window& root = user::Root(window);
  if ((root.windowClass->style & CS_NOCLOSE) == 0) {
    PostMessageA(root.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

LRESULT OnSysCommand(HWND window, WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      return SendMessageA(window, WM_CLOSE, 0, 0);
    case SC_MINIMIZE:
      ShowWindow(window, SW_MINIMIZE);
      return 0;
    case SC_RESTORE:
      ShowWindow(window, SW_RESTORE);
      return 0;
  }
  return 0;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return 0;
  switch (Msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // the session may end
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hWnd, &paint);
      EndPaint(hWnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return OnEraseBackground(*window, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
      return OnSetCursor(*window, wParam, lParam);
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && (window->style & WS_MINIMIZE) == 0) SetFocus(hWnd);
      return 0;
    case WM_SYSKEYDOWN:
      return OnSysKeyDown(*window, wParam, lParam);
    case WM_SYSCOMMAND:
      return OnSysCommand(hWnd, wParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return COLOR_WINDOW + 1;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return COLOR_3DFACE + 1;
    case WM_GETFONT:
      // Every window and control here is drawn in the one font of the platform's boxes, so each
      // answers NULL, the system font, as Windows' DefWindowProc does, and a font set with
      // WM_SETFONT changes nothing (test: Button.AFontSetOnAButtonLeavesItsFace).
      return 0;
  }
  return 0;
}
