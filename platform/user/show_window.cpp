// ShowWindow, IsWindowVisible, IsIconic, MoveWindow, SetWindowPos.
#include "platform/user/show_window.h"

#include <algorithm>

#include "platform/host/display.h"
#include "platform/kernel/errors.h"
#include "platform/user/cursor.h"
#include "platform/user/focus.h"
#include "platform/user/paint.h"
#include "platform/user/peer_link.h"

namespace user {
namespace {

bool AnyOtherTopLevelShown(const Window& window) {
  for (HWND handle : TopLevels()) {
    const Window* other = Find(handle);
    if (other != nullptr && other != &window && IsShown(*other)) return true;
  }
  return false;
}

void Show(Window& window, bool restore, bool activate) {
  const bool topLevel = Parent(window) == nullptr;
  const bool foreground = topLevel && !AnyOtherTopLevelShown(window);
  const bool wasShown = IsShown(window);
  const bool wasMinimised = (window.style & WS_MINIMIZE) != 0;
  window.style |= WS_VISIBLE;
  if (restore) window.style &= ~WS_MINIMIZE;
  if (!wasShown && IsShown(window)) InvalidateTree(window, true);
  if (!topLevel) return;
  if (window.windowClass->icon != nullptr) ShowIconOnHost(window.windowClass->icon);
  ShowTitleOnHost(window);
  UpdateHostVisibility();
  if (restore && wasMinimised) {
    host::TheDisplay().Restore();
    host::TheDisplay().Raise();
  }
  if (activate && (window.exStyle & WS_EX_NOACTIVATE) == 0) {
    Activate(window.handle, foreground, true);
  }
}

void Minimise(Window& window) {
  if (Parent(window) != nullptr || (window.style & WS_MINIMIZE) != 0) {
    window.style |= WS_MINIMIZE;
    return;
  }
  window.style |= WS_MINIMIZE | WS_VISIBLE;
  UpdateHostVisibility();
  LeaveFocusAndActivation(window);
  if (!AnyOtherTopLevelShown(window)) host::TheDisplay().Minimise();
}

}  // namespace

void HideWindow(Window& window) {
  const gdi::Region area = VisibleArea(window);
  window.style &= ~WS_VISIBLE;
  ForgetUpdate(window);
  InvalidateUncovered(area, window);
  LeaveFocusAndActivation(window);
  if (Parent(window) == nullptr) UpdateHostVisibility();
}

void SetMinimisedByHost(bool minimised) {
  for (HWND handle : std::vector<HWND>(TopLevels())) {
    Window* window = Find(handle);
    if (window == nullptr || (window->style & WS_VISIBLE) == 0) continue;
    if (minimised) {
      window->style |= WS_MINIMIZE;
    } else if ((window->style & WS_MINIMIZE) != 0) {
      window->style &= ~WS_MINIMIZE;
      InvalidateTree(*window, true);
    }
  }
}

void RaiseToTop(Window& topLevel) {
  std::vector<HWND>& order = TopLevels();
  std::vector<HWND> group;
  for (HWND handle : order) {
    const Window* window = Find(handle);
    if (window != nullptr && window->owner == topLevel.handle) group.push_back(handle);
  }
  group.push_back(topLevel.handle);
  if (std::equal(group.begin(), group.end(), order.begin())) return;
  std::vector<gdi::Region> before;
  for (HWND handle : group) before.push_back(VisibleArea(*Find(handle)));
  order.erase(std::remove_if(order.begin(), order.end(),
                             [&group](HWND handle) {
                               return std::find(group.begin(), group.end(), handle) != group.end();
                             }),
              order.end());
  order.insert(order.begin(), group.begin(), group.end());
  for (size_t index = 0; index < group.size(); ++index) {
    Window& window = *Find(group[index]);
    gdi::Region exposed = VisibleArea(window);
    exposed.Subtract(before[index]);
    InvalidateScreenPart(window, exposed);
  }
}

// The host window stands for the unowned top-level windows; it carries their title.
void ShowTitleOnHost(const Window& window) {
  if (Parent(window) == nullptr && window.owner == nullptr)
    host::TheDisplay().SetTitle(window.text);
}

void UpdateHostVisibility() {
  static bool shown = false;
  bool anyVisible = false;
  for (HWND handle : TopLevels()) {
    const Window* window = Find(handle);
    if (window != nullptr && (window->style & WS_VISIBLE) != 0) anyVisible = true;
  }
  if (anyVisible == shown) return;
  shown = anyVisible;
  host::TheDisplay().SetVisible(shown);
}

}  // namespace user

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    int32_t answer = 0;
    if (nCmdShow != SW_RESTORE) return FALSE;
    return user::AskOtherCopy(hWnd, kernel::PeerRequest::Restore, 0, answer) && answer > 0;
  }
  const BOOL wasVisible = (window->style & WS_VISIBLE) != 0;
  switch (nCmdShow) {
    case SW_HIDE:
      if (wasVisible) user::HideWindow(*window);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      user::Minimise(*window);
      break;
    case SW_SHOW:
      user::Show(*window, false, true);
      break;
    case SW_SHOWNA:
      user::Show(*window, false, false);
      break;
    case SW_SHOWNOACTIVATE:
      user::Show(*window, true, false);
      break;
    default:  // SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_RESTORE, SW_SHOWDEFAULT
      user::Show(*window, true, true);
      break;
  }
  return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
  for (const user::Window* at = user::Find(hWnd); at != nullptr; at = user::Parent(*at)) {
    if ((at->style & WS_VISIBLE) == 0) return FALSE;
    if (user::Parent(*at) == nullptr) return TRUE;
  }
  return FALSE;
}

BOOL WINAPI IsIconic(HWND hWnd) {
  const user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    int32_t answer = 0;
    return user::AskOtherCopy(hWnd, kernel::PeerRequest::IsIconic, 0, answer) && answer == 1;
  }
  return (window->style & WS_MINIMIZE) != 0;
}

// The area the window uncovered is painted again, and so is the window (test:
// PaintCycle.WindowBelowRepaintsWhatAPopupUncovers).
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) return FALSE;
  nWidth = std::max(nWidth, 0);
  nHeight = std::max(nHeight, 0);
  const RECT old = window->rect;
  const gdi::Region before = user::VisibleArea(*window);
  window->rect = RECT{X, Y, X + nWidth, Y + nHeight};
  if (user::IsShown(*window)) {
    gdi::Region uncovered = before;
    uncovered.Subtract(user::VisibleArea(*window));
    user::InvalidateUncovered(uncovered, *window);
    user::InvalidateTree(*window, true);
  }
  if (old.left != X || old.top != Y) SendMessageA(hWnd, WM_MOVE, 0, MAKELPARAM(X, Y));
  if (old.right - old.left != nWidth || old.bottom - old.top != nHeight) {
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(nWidth, nHeight));
  }
  return TRUE;
}

// The one form the program asks for: a top-level window (with the windows it owns) to the top of
// the Z order without moving, sizing or activating it, as Windows does (test:
// PaintCycle.SetWindowPosRaisesWithoutActivating). Any other form is refused with
// ERROR_CALL_NOT_IMPLEMENTED rather than half done (test: SetWindowPosRefusesWhatItDoesNotDo).
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int, int, int, int, UINT uFlags) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const UINT raiseOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  if (hWndInsertAfter != HWND_TOP || uFlags != raiseOnly || window->parent != nullptr) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  user::RaiseToTop(*window);
  return TRUE;
}
