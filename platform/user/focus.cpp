// SetFocus, GetFocus, SetActiveWindow, GetActiveWindow, SetForegroundWindow,
// GetForegroundWindow, SetCapture, ReleaseCapture, GetCapture.
#include "platform/user/focus.h"

#include "platform/host/display.h"
#include "platform/kernel/errors.h"
#include "platform/user/peer_link.h"
#include "platform/user/show_window.h"

namespace user {
namespace {

struct FocusState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND lastActive = nullptr;
  HWND capture = nullptr;
  bool applicationActive = false;
};

FocusState& State() {
  static FocusState state;
  return state;
}

void SendActivateApp(BOOL active) {
  for (HWND topLevel : std::vector<HWND>(TopLevels())) {
    SendMessageA(topLevel, WM_ACTIVATEAPP, active, 0);
  }
}

bool CanActivate(const Window* window) {
  return window != nullptr && IsShown(*window) && (window->style & WS_DISABLED) == 0;
}

bool HoldsWindow(const Window& ancestor, HWND handle) {
  const Window* window = Find(handle);
  return window != nullptr && IsAncestor(ancestor, *window);
}

}  // namespace

void Activate(HWND target, bool foreground, bool moveFocus) {
  FocusState& state = State();
  if (!state.applicationActive && !foreground) {
    if (target != nullptr) state.lastActive = target;
    return;
  }
  if (target != nullptr) RaiseToTop(*Find(target));
  const HWND old = state.active;
  if (old == target && state.applicationActive) return;
  state.active = target;
  if (target != nullptr) state.lastActive = target;
  if (old != nullptr && old != target) {
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(target));
  }
  if (!state.applicationActive) {
    state.applicationActive = true;
    SendActivateApp(TRUE);
  }
  Window* window = Find(target);
  if (window == nullptr || state.active != target) {
    if (target == nullptr && moveFocus) SetFocus(nullptr);
    return;
  }
  const bool minimised = (window->style & WS_MINIMIZE) != 0;
  SendMessageA(target, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, minimised),
               reinterpret_cast<LPARAM>(old));
  window = Find(target);
  if (moveFocus && window != nullptr && state.active == target &&
      !HoldsWindow(*window, state.focus)) {
    SetFocus(target);
  }
}

void ActivateOnPress(Window& pressed) {
  Window& root = Root(pressed);
  if (root.handle != State().active) Activate(root.handle, false, true);
}

// Coming back, the application is active whether or not its windows are enabled: the window
// that was active is active again, disabled or not, and a disabled one takes the focus once it is
// enabled (test: FocusAndActivation.ComingBackWhileDisabledActivatesAndTheFocusFollowsTheEnable).
void SetApplicationActive(bool active) {
  FocusState& state = State();
  if (active == state.applicationActive) return;
  if (active) {
    Window* target = Find(state.lastActive);
    if (target == nullptr || !IsShown(*target)) {
      target = nullptr;
      for (HWND handle : TopLevels()) {
        Window* candidate = Find(handle);
        if (CanActivate(candidate)) {
          target = candidate;
          break;
        }
        if (target == nullptr && candidate != nullptr && IsShown(*candidate)) target = candidate;
      }
    }
    if (target != nullptr) {
      Activate(target->handle, true, true);
    } else {
      state.applicationActive = true;
      SendActivateApp(TRUE);
    }
    return;
  }
  const HWND old = state.active;
  state.active = nullptr;
  if (old != nullptr) SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, 0);
  state.applicationActive = false;
  SendActivateApp(FALSE);
  SetFocus(nullptr);
}

bool IsApplicationActive() { return State().applicationActive; }

HWND LastActiveWindow() { return State().lastActive; }

void LeaveFocusAndActivation(Window& leaving) {
  FocusState& state = State();
  if (HoldsWindow(leaving, state.capture)) ReleaseCapture();
  if (Parent(leaving) == nullptr) {
    Window* next = Find(leaving.owner);
    if (!CanActivate(next)) {
      next = nullptr;
      for (HWND handle : TopLevels()) {
        Window* candidate = Find(handle);
        if (candidate != &leaving && CanActivate(candidate)) {
          next = candidate;
          break;
        }
      }
    }
    const HWND nextHandle = next != nullptr ? next->handle : nullptr;
    if (state.lastActive == leaving.handle) state.lastActive = nextHandle;
    if (state.active == leaving.handle) {
      if (next != nullptr) {
        Activate(nextHandle, false, true);
      } else {
        state.active = nullptr;
        SendMessageA(leaving.handle, WM_ACTIVATE, WA_INACTIVE, 0);
        if (state.applicationActive) {
          state.applicationActive = false;
          SendActivateApp(FALSE);
        }
      }
    }
  }
  if (HoldsWindow(leaving, state.focus)) {
    Window* parent = Parent(leaving);
    SetFocus(parent != nullptr && IsShown(*parent) ? parent->handle : nullptr);
  }
}

void TakeFocusAndCapture(Window& disabled) {
  FocusState& state = State();
  if (HoldsWindow(disabled, state.focus)) SetFocus(nullptr);
  if (HoldsWindow(disabled, state.capture)) ReleaseCapture();
}

void ForgetFocusOf(HWND window) {
  FocusState& state = State();
  for (HWND* held : {&state.focus, &state.active, &state.lastActive, &state.capture}) {
    if (*held == window) *held = nullptr;
  }
}

}  // namespace user

// WM_KILLFOCUS goes to the old window, then WM_SETFOCUS to the new one; a disabled or minimised
// window, or one inside such a window, cannot take the focus (test:
// FocusAndActivation.SetFocusSendsKillFocusToTheOldWindowThenSetFocusToTheNew).
HWND WINAPI SetFocus(HWND hWnd) {
  user::FocusState& state = user::State();
  const HWND old = state.focus;
  if (hWnd == nullptr) {
    state.focus = nullptr;
    if (old != nullptr) SendMessageA(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (user::Window* at = window; at != nullptr; at = user::Parent(*at)) {
    if ((at->style & (WS_MINIMIZE | WS_DISABLED)) != 0) return nullptr;
  }
  if (hWnd == old) return old;
  const HWND root = user::Root(*window).handle;
  if (root != state.active) {
    user::Activate(root, false, false);
    if (state.active != root || user::Find(hWnd) == nullptr) return nullptr;
    if (state.focus == hWnd) return old;  // the activation put the focus there
  }
  const HWND previous = state.focus;
  state.focus = hWnd;
  if (previous != nullptr) {
    SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (state.focus != hWnd) return previous;
  }
  SendMessageA(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND WINAPI GetFocus() { return user::State().focus; }

HWND WINAPI SetActiveWindow(HWND hWnd) {
  user::FocusState& state = user::State();
  const HWND old = state.active;
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  user::Activate(user::Root(*window).handle, false, true);
  return old;
}

HWND WINAPI GetActiveWindow() { return user::State().active; }

// The popup that the window owns and that was active last, while it is shown and enabled; else
// the window itself (test: FocusAndActivation.TheLastActivePopupIsTheOwnedWindowActiveLast).
HWND WINAPI GetLastActivePopup(HWND hWnd) {
  if (user::Find(hWnd) == nullptr) {
    int32_t answer = 0;
    if (user::AskOtherCopy(hWnd, kernel::PeerRequest::LastActivePopup, 0, answer)) {
      return reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(answer)));
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const user::Window* popup = user::Find(user::State().lastActive);
  if (popup != nullptr && popup->owner == hWnd && user::CanActivate(popup)) return popup->handle;
  return hWnd;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    int32_t answer = 0;
    return user::AskOtherCopy(hWnd, kernel::PeerRequest::SetForeground, 0, answer) && answer == 1;
  }
  host::TheDisplay().Raise();
  user::Activate(user::Root(*window).handle, true, true);
  return TRUE;
}

HWND WINAPI GetForegroundWindow() {
  const user::FocusState& state = user::State();
  return state.applicationActive ? state.active : nullptr;
}

HWND WINAPI SetCapture(HWND hWnd) {
  user::FocusState& state = user::State();
  const HWND old = state.capture;
  if (user::Find(hWnd) == nullptr) return old;
  state.capture = hWnd;
  if (old != nullptr && old != hWnd) {
    SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  }
  return old;
}

BOOL WINAPI ReleaseCapture() {
  user::FocusState& state = user::State();
  const HWND old = state.capture;
  state.capture = nullptr;
  if (old != nullptr) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture() { return user::State().capture; }
