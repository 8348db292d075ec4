// CreateWindowExA and DestroyWindow.
#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/host/display.h"
#include "platform/kernel/errors.h"
#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/peer_link.h"
#include "platform/user/show_window.h"
#include "platform/user/timers.h"
#include "platform/user/window_class.h"

namespace user {
namespace {

void Unlink(const Window& window) {
  std::vector<HWND>& siblings = Siblings(window);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
}

// Children first, then the window: WM_NCDESTROY, then the window is gone.
void FreeTree(HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  for (HWND child : std::vector<HWND>(window->children)) FreeTree(child);
  SendMessageA(handle, WM_NCDESTROY, 0, 0);
  if ((window = Find(handle)) == nullptr) return;
  KillWindowTimers(handle);
  DropPostedMessages(handle);
  ForgetFocusOf(handle);
  ForgetUpdate(*window);
  Unlink(*window);
  Remove(handle);
}

int DefaultOr(int value, int otherwise) { return value == CW_USEDEFAULT ? otherwise : value; }

}  // namespace
}  // namespace user

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam) {
  user::NoteWindowThread();
  user::ServeOtherCopies();
  const user::WindowClass* windowClass = user::FindClass(lpClassName);
  if (windowClass == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  const bool child = (dwStyle & WS_CHILD) != 0;
  user::Window* parent = user::Find(hWndParent);
  if ((child && parent == nullptr) || (hWndParent != nullptr && parent == nullptr)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  auto made = std::make_unique<user::Window>();
  made->windowClass = windowClass;
  made->proc = windowClass->proc;
  // Top-level windows always clip their siblings.
  made->style = (dwStyle & ~WS_VISIBLE) | (child ? 0 : WS_CLIPSIBLINGS);
  made->exStyle = dwExStyle;
  made->parent = child ? hWndParent : nullptr;
  made->owner = !child && parent != nullptr ? user::Root(*parent).handle : nullptr;
  using user::DefaultOr;
  const int x = DefaultOr(X, 0);
  const int y = DefaultOr(Y, 0);
  const int width = std::max(DefaultOr(nWidth, child ? 0 : host::kDisplayWidth), 0);
  const int height = std::max(DefaultOr(nHeight, child ? 0 : host::kDisplayHeight), 0);
  made->rect = RECT{x, y, x + width, y + height};
  made->text = lpWindowName != nullptr ? lpWindowName : "";
  made->instance = hInstance;
  made->id = child ? reinterpret_cast<LONG_PTR>(hMenu) : 0;
  made->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
  made->thread = std::this_thread::get_id();
  user::Window& window = user::Add(std::move(made));
  const HWND handle = window.handle;
  std::vector<HWND>& siblings = user::Siblings(window);
  siblings.insert(siblings.begin(), handle);

  CREATESTRUCTA create = {lpParam,
                          hInstance,
                          hMenu,
                          hWndParent,
                          height,
                          width,
                          y,
                          x,
                          static_cast<LONG>(dwStyle),
                          lpWindowName,
                          lpClassName,
                          dwExStyle};
  if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    user::FreeTree(handle);
    return nullptr;
  }
  if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (user::Find(handle) == nullptr) return nullptr;
  if ((dwStyle & WS_VISIBLE) != 0) ShowWindow(handle, child ? SW_SHOWNA : SW_SHOW);
  return handle;
}

// WM_DESTROY goes to the window, then to its children; the windows it owns go first
// (test: WindowLifetime.DestroyWindowGoesToOwnedWindowsThenTheWindowThenItsChildren).
BOOL WINAPI DestroyWindow(HWND hWnd) {
  user::Window* window = user::Find(hWnd);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (window->destroying) return FALSE;
  window->destroying = true;
  for (HWND topLevel : std::vector<HWND>(user::TopLevels())) {
    const user::Window* owned = user::Find(topLevel);
    if (owned != nullptr && owned->owner == hWnd) DestroyWindow(topLevel);
  }
  if ((window = user::Find(hWnd)) == nullptr) return TRUE;
  if ((window->style & WS_VISIBLE) != 0) {
    user::HideWindow(*window);
  } else {
    user::LeaveFocusAndActivation(*window);
  }
  SendMessageA(hWnd, WM_DESTROY, 0, 0);
  std::vector<HWND> descendants;
  if ((window = user::Find(hWnd)) != nullptr) {
    user::ForEachDescendant(
        *window, [&descendants](user::Window& child) { descendants.push_back(child.handle); });
  }
  for (HWND descendant : descendants) {
    if (user::Find(descendant) != nullptr) SendMessageA(descendant, WM_DESTROY, 0, 0);
  }
  user::FreeTree(hWnd);
  return TRUE;
}
