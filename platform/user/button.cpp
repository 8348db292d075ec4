// The "button" class: push buttons, owner-drawn or with a plain face of their own.
#include <algorithm>
#include <string>

#include "platform/gdi/display.h"
#include "platform/user/window_class.h"
#include "platform/user/window_list.h"

namespace user {
namespace {

// The state word in the window's extra bytes: BST_PUSHED and BST_FOCUS as BM_GETSTATE reports
// them, and whether the mouse (or the space bar) holds the button.
constexpr LONG_PTR kHeld = 0x0040;

LONG_PTR State(HWND button) { return GetWindowLongPtrA(button, 0); }
void SetState(HWND button, LONG_PTR state) { SetWindowLongPtrA(button, 0, state); }

bool IsOwnerDrawn(HWND button) {
  return (GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

void NotifyParent(HWND button, WORD code) {
  HWND parent = GetParent(button);
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code),
               reinterpret_cast<LPARAM>(button));
}

void DrawOwnerDrawn(HWND button, HDC dc, UINT action) {
  HWND parent = GetParent(button);
  if (parent == nullptr) return;
  const LONG_PTR state = State(button);
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
  item.itemAction = action;
  if ((state & BST_PUSHED) != 0) item.itemState |= ODS_SELECTED;
  if ((state & BST_FOCUS) != 0) item.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(button)) item.itemState |= ODS_DISABLED;
  item.hwndItem = button;
  item.hDC = dc;
  GetClientRect(button, &item.rcItem);
  SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Frame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
  gdi::FillSolid(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
  gdi::FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
  gdi::FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
  gdi::FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

// A raised face with its text; pressed, it is sunken and the text moves by a pixel; with the
// focus, an inner line.
void DrawPlainFace(HWND button, HDC dc) {
  const Window* window = Find(button);
  if (window == nullptr) return;
  const LONG_PTR state = State(button);
  const bool pressed = (state & BST_PUSHED) != 0;
  RECT rect = ClientRect(*window);
  gdi::FillSolid(dc, rect, GetSysColor(COLOR_BTNFACE));
  Frame(dc, rect, RGB(0, 0, 0), RGB(0, 0, 0));
  RECT inner = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  if (pressed) {
    Frame(dc, inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
  } else {
    Frame(dc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  }
  if ((state & BST_FOCUS) != 0) {
    Frame(dc, RECT{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4},
          GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  }
  std::string text = window->text;
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  const int shift = pressed ? 1 : 0;
  const COLORREF colour =
      IsWindowEnabled(button) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  gdi::DrawTextBlock(
      dc, RECT{rect.left + shift, rect.top + shift, rect.right + shift, rect.bottom + shift},
      text.c_str(), 15, false, colour);
}

void Draw(HWND button, HDC dc, UINT action) {
  if (IsOwnerDrawn(button)) {
    DrawOwnerDrawn(button, dc, action);
  } else {
    DrawPlainFace(button, dc);
  }
}

// A state change is drawn at once, on the button's own DC.
void Redraw(HWND button, UINT action) {
  if (!IsWindowVisible(button)) return;
  HDC dc = GetDC(button);
  Draw(button, dc, action);
  ReleaseDC(button, dc);
}

void Press(HWND button) {
  SetState(button, State(button) | kHeld);
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
}

// The end of a press: a release inside the button (or of the space bar) clicks it.
void Release(HWND button, bool inside) {
  LONG_PTR state = State(button);
  if ((state & kHeld) == 0) return;
  state &= ~kHeld;
  SetState(button, state);
  if ((state & BST_PUSHED) == 0) {
    ReleaseCapture();
    return;
  }
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
  ReleaseCapture();
  if (inside) NotifyParent(button, BN_CLICKED);
}

bool InClient(HWND button, LPARAM lParam) {
  RECT client;
  GetClientRect(button, &client);
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

LRESULT OnEraseBackground(HWND button, HDC dc) {
  if (!IsOwnerDrawn(button)) return 1;
  HWND parent = GetParent(button);
  if (parent == nullptr) parent = button;
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
      parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
  if (brush == nullptr) {
    brush = reinterpret_cast<HBRUSH>(DefWindowProcA(
        parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
  }
  RECT client;
  GetClientRect(button, &client);
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT OnGetDialogCode(HWND button) {
  switch (GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  }
  return DLGC_BUTTON;
}

}  // namespace

// Mouse down: focus, capture, drawn pressed; leaving and coming back while held draws it
// released and pressed; up inside: drawn released, capture released, BN_CLICKED to the parent;
// up outside: nothing (test: Button.PressCapturesFocusesAndDrawsPressedThenReleaseInsideClicks). An
// owner-drawn button reports a double click as BN_DOUBLECLICKED.
LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      Draw(window, dc, ODA_DRAWENTIRE);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDBLCLK:
      if (IsOwnerDrawn(window)) {
        NotifyParent(window, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      SetFocus(window);
      SetCapture(window);
      Press(window);
      return 0;
    case WM_MOUSEMOVE:
      if ((State(window) & kHeld) != 0 && GetCapture() == window) {
        SendMessageA(window, BM_SETSTATE, InClient(window, lParam), 0);
      }
      return 0;
    case WM_LBUTTONUP:
      Release(window, InClient(window, lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && (State(window) & kHeld) == 0) {
        Press(window);
        SetCapture(window);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) Release(window, true);
      return 0;
    case WM_CAPTURECHANGED:
      if ((State(window) & kHeld) != 0) {
        SetState(window, State(window) & ~kHeld);
        if ((State(window) & BST_PUSHED) != 0) SendMessageA(window, BM_SETSTATE, FALSE, 0);
      }
      return 0;
    case WM_SETFOCUS:
      SetState(window, State(window) | BST_FOCUS);
      Redraw(window, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      SetState(window, State(window) & ~BST_FOCUS);
      if ((State(window) & kHeld) != 0 && GetCapture() == window) ReleaseCapture();
      Redraw(window, ODA_FOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return OnGetDialogCode(window);
    case BM_GETSTATE:
      return State(window) & (BST_PUSHED | BST_FOCUS);
    // Redraws pressed or released when the state changes (test:
    // Button.SetStateRedrawsPressedOrReleasedWhenTheStateChanges).
    case BM_SETSTATE: {
      const LONG_PTR state = State(window);
      const LONG_PTR pushed = wParam != 0 ? BST_PUSHED : 0;
      if ((state & BST_PUSHED) == pushed) return 0;
      SetState(window, (state & ~BST_PUSHED) | pushed);
      Redraw(window, ODA_SELECT);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace user
