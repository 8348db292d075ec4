// IsWindow, EnableWindow, IsWindowEnabled, SetWindowTextA, GetWindowTextA, GetParent, GetDlgItem,
// GetDlgCtrlID, GetClientRect, GetWindowRect, GetWindowLongPtrA, SetWindowLongPtrA,
// GetSystemMetrics.
#include <algorithm>
#include <cstring>

#include "platform/gdi/display.h"
#include "platform/host/display.h"
#include "platform/kernel/errors.h"
#include "platform/user/focus.h"
#include "platform/user/peer_link.h"
#include "platform/user/show_window.h"
#include "platform/user/window_list.h"

namespace {

constexpr DWORD kErrorInvalidIndex = 1413;
constexpr DWORD kErrorControlIdNotFound = 1421;

user::Window* FindOrFail(HWND handle) {
  user::Window* window = user::Find(handle);
  if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

// The window's extra bytes at `offset`, or null with ERROR_INVALID_INDEX.
char* ExtraSlot(user::Window& window, int offset) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(LONG_PTR) > window.extra.size()) {
    SetLastError(kErrorInvalidIndex);
    return nullptr;
  }
  return window.extra.data() + offset;
}

}  // namespace

BOOL WINAPI IsWindow(HWND hWnd) {
  if (user::Find(hWnd) != nullptr) return TRUE;
  int32_t answer = 0;
  return user::AskOtherCopy(hWnd, kernel::PeerRequest::IsIconic, 0, answer);
}

// Disabling takes the focus and the capture from the window and its children
// (test: InputRouting.ADisabledWindowAndItsChildrenGetNoInput).
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
  user::Window* window = FindOrFail(hWnd);
  if (window == nullptr) return FALSE;
  const BOOL wasDisabled = (window->style & WS_DISABLED) != 0;
  if (bEnable && wasDisabled) {
    window->style &= ~WS_DISABLED;
    SendMessageA(hWnd, WM_ENABLE, TRUE, 0);
  } else if (!bEnable && !wasDisabled) {
    window->style |= WS_DISABLED;
    user::TakeFocusAndCapture(*window);
    SendMessageA(hWnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

// The text of a shown unowned top-level window is the host window's title (test:
// Presenting.TheMainWindowsTitleIsTheHostWindowsTitle).
BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  user::Window* window = FindOrFail(hWnd);
  if (window == nullptr) return FALSE;
  window->text = lpString != nullptr ? lpString : "";
  if (user::IsShown(*window)) user::ShowTitleOnHost(*window);
  return TRUE;
}

// As much of the text as fits with its terminating zero; the length copied (test:
// MessageLanguage.ThePagesAreMissingBoxIsInFrench).
int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  const user::Window* window = FindOrFail(hWnd);
  if (lpString == nullptr || nMaxCount <= 0) return 0;
  lpString[0] = '\0';
  if (window == nullptr) return 0;
  const size_t length = std::min(window->text.size(), static_cast<size_t>(nMaxCount - 1));
  std::memcpy(lpString, window->text.data(), length);
  lpString[length] = '\0';
  return static_cast<int>(length);
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
  const user::Window* window = FindOrFail(hWnd);
  return window != nullptr && (window->style & WS_DISABLED) == 0;
}

// A child's parent, or a popup's owner.
HWND WINAPI GetParent(HWND hWnd) {
  const user::Window* window = FindOrFail(hWnd);
  if (window == nullptr) return nullptr;
  if (window->parent != nullptr) return window->parent;
  return (window->style & WS_POPUP) != 0 ? window->owner : nullptr;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  const user::Window* dialog = FindOrFail(hDlg);
  if (dialog == nullptr) return nullptr;
  for (HWND child : dialog->children) {
    const user::Window* control = user::Find(child);
    if (control != nullptr && static_cast<int>(control->id) == nIDDlgItem) return child;
  }
  SetLastError(kErrorControlIdNotFound);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
  const user::Window* window = FindOrFail(hWnd);
  return window != nullptr && window->parent != nullptr ? static_cast<int>(window->id) : 0;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
  const user::Window* window = FindOrFail(hWnd);
  if (window == nullptr || lpRect == nullptr) return FALSE;
  *lpRect = user::ClientRect(*window);
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
  const user::Window* window = FindOrFail(hWnd);
  if (window == nullptr || lpRect == nullptr) return FALSE;
  *lpRect = user::ScreenRect(*window);
  return TRUE;
}

// A window here has no frame of its own: its client area is the whole of it.
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  const user::Window* window = FindOrFail(hWnd);
  if (window == nullptr || lpPoint == nullptr) return FALSE;
  const RECT screen = user::ScreenRect(*window);
  lpPoint->x -= screen.left;
  lpPoint->y -= screen.top;
  return TRUE;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) {
  user::Window* window = FindOrFail(hWnd);
  if (window == nullptr) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(window->parent != nullptr ? window->parent : window->owner);
    case GWLP_ID:
      return window->id;
    case GWL_STYLE:
      return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(window->exStyle);
    case GWLP_USERDATA:
      return window->userData;
  }
  const char* slot = ExtraSlot(*window, nIndex);
  if (slot == nullptr) return 0;
  LONG_PTR value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  user::Window* window = FindOrFail(hWnd);
  if (window == nullptr) return 0;
  const LONG_PTR old = GetWindowLongPtrA(hWnd, nIndex);
  switch (nIndex) {
    case GWLP_WNDPROC:
      window->proc = reinterpret_cast<WNDPROC>(dwNewLong);
      return old;
    case GWLP_HINSTANCE:
      window->instance = reinterpret_cast<HINSTANCE>(dwNewLong);
      return old;
    case GWLP_ID:
      window->id = dwNewLong;
      return old;
    case GWL_STYLE:
      window->style = static_cast<DWORD>(dwNewLong);
      return old;
    case GWL_EXSTYLE:
      window->exStyle = static_cast<DWORD>(dwNewLong);
      return old;
    case GWLP_USERDATA:
      window->userData = dwNewLong;
      return old;
    case GWLP_HWNDPARENT:
      SetLastError(kErrorInvalidIndex);
      return 0;
  }
  char* slot = ExtraSlot(*window, nIndex);
  if (slot == nullptr) return 0;
  std::memcpy(slot, &dwNewLong, sizeof dwNewLong);
  return old;
}

int WINAPI GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN:
      return host::kDisplayWidth;
    case SM_CYSCREEN:
      return host::kDisplayHeight;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
  }
  return 0;
}
