#include "tests/platform/user/test_windows.h"

#include <chrono>
#include <map>
#include <thread>

namespace test {
namespace {

std::vector<HWND>& Created() {
  static std::vector<HWND> created;
  return created;
}

std::map<HWND, Handler>& Handlers() {
  static std::map<HWND, Handler> handlers;
  return handlers;
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(LoggedMessage{window, message, wParam, lParam});
  auto found = Handlers().find(window);
  if (found != Handlers().end()) {
    LRESULT result = 0;
    Handler handler = found->second;
    if (handler(window, message, wParam, lParam, result)) return result;
  }
  if (message == WM_NCDESTROY) Handlers().erase(window);
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterTestClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = TestWindowProc;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "TestWindow";
  RegisterClassExA(&windowClass);
}

}  // namespace

std::vector<LoggedMessage>& Log() {
  static std::vector<LoggedMessage> log;
  return log;
}

std::vector<LoggedMessage> Logged(UINT message) {
  std::vector<LoggedMessage> found;
  for (const LoggedMessage& entry : Log()) {
    if (entry.message == message) found.push_back(entry);
  }
  return found;
}

std::vector<UINT> Sequence(std::initializer_list<UINT> messages) {
  std::vector<UINT> found;
  for (const LoggedMessage& entry : Log()) {
    for (UINT message : messages) {
      if (entry.message == message) found.push_back(message);
    }
  }
  return found;
}

void SetHandler(HWND window, Handler handler) { Handlers()[window] = std::move(handler); }

HWND CreateTestWindow(DWORD style, const RECT& rect, HWND parent, int id, DWORD exStyle) {
  RegisterTestClass();
  HWND window =
      CreateWindowExA(exStyle, "TestWindow", "", style, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  Created().push_back(window);
  return window;
}

void CleanUp() {
  for (HWND window : Created()) {
    if (IsWindow(window)) DestroyWindow(window);
  }
  Created().clear();
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  Log().clear();
}

HWND CreateButton(HWND parent, int id, const RECT& rect, DWORD style) {
  return CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// The host's events are taken at most once a millisecond: wait for that, then take messages
// until none is left over many checks.
void DispatchWaitingMessages() {
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int check = 0; check < 200; ++check) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
  }
}

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

}  // namespace test
