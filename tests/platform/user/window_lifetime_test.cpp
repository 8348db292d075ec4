#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/user/test_windows.h"

namespace {

// Windows of this class log (window, message) and answer WM_CREATE with `createAnswer`.
struct Seen {
  HWND window;
  UINT message;
};
std::vector<Seen> seen;
LRESULT createAnswer = 0;
CREATESTRUCTA created = {};
std::string createdClass;
LONG styleDuringCreate = 0;

LRESULT CALLBACK LifetimeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(Seen{window, message});
  if (message == WM_CREATE) {
    created = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
    createdClass = created.lpszClass;
    styleDuringCreate = static_cast<LONG>(GetWindowLongPtrA(window, GWL_STYLE));
    return createAnswer;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA windowClass = {};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = LifetimeProc;
      windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
      windowClass.lpszClassName = "LifetimeWindow";
      ASSERT_NE(RegisterClassExA(&windowClass), 0);
      registered = true;
    }
    seen.clear();
    createAnswer = 0;
  }

  static HWND Make(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                   int id = 0, void* parameter = nullptr) {
    return CreateWindowExA(0, "LifetimeWindow", "Title", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, parameter);
  }

  static std::vector<HWND> WindowsGetting(UINT message) {
    std::vector<HWND> windows;
    for (const Seen& entry : seen) {
      if (entry.message == message) windows.push_back(entry.window);
    }
    return windows;
  }
};

TEST_F(WindowLifetime, CreationSendsNcCreateThenCreateWithItsParameters) {
  int parameter = 0;
  HWND window = Make(WS_POPUP | WS_VISIBLE, 10, 20, 300, 200, nullptr, 0, &parameter);
  ASSERT_NE(window, nullptr);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(created.lpCreateParams, &parameter);
  EXPECT_EQ(created.x, 10);
  EXPECT_EQ(created.y, 20);
  EXPECT_EQ(created.cx, 300);
  EXPECT_EQ(created.cy, 200);
  EXPECT_EQ(static_cast<DWORD>(created.style), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  EXPECT_EQ(createdClass, "LifetimeWindow");
  EXPECT_EQ(styleDuringCreate & WS_VISIBLE, 0);  // shown after WM_CREATE
  EXPECT_TRUE(IsWindowVisible(window));
  DestroyWindow(window);
}

TEST_F(WindowLifetime, CreateAnsweringMinusOneFailsTheCreation) {
  createAnswer = -1;
  EXPECT_EQ(Make(WS_POPUP, 0, 0, 10, 10), nullptr);
  ASSERT_FALSE(WindowsGetting(WM_DESTROY).empty());
  EXPECT_FALSE(IsWindow(WindowsGetting(WM_DESTROY)[0]));
}

// The windows it owns go first; then WM_DESTROY goes to the window and on to its children, and
// WM_NCDESTROY from the innermost child back to the window.
TEST_F(WindowLifetime, DestroyWindowGoesToOwnedWindowsThenTheWindowThenItsChildren) {
  HWND main = Make(WS_POPUP | WS_VISIBLE, 0, 0, 400, 400);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main, 1);
  HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child, 2);
  HWND owned = Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, main);
  seen.clear();
  EXPECT_TRUE(DestroyWindow(main));
  EXPECT_EQ(WindowsGetting(WM_DESTROY), (std::vector<HWND>{owned, main, child, grandchild}));
  EXPECT_EQ(WindowsGetting(WM_NCDESTROY), (std::vector<HWND>{owned, grandchild, child, main}));
  for (HWND window : {main, child, grandchild, owned}) EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(DestroyWindow(main));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowLifetime, GeometryIdentifiersAndWindowData) {
  HWND main = Make(WS_POPUP | WS_VISIBLE, 100, 100, 400, 400);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, main, 7);
  HWND owned = Make(WS_POPUP, 0, 0, 10, 10, child);
  RECT rect;
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect.left, 110);
  EXPECT_EQ(rect.top, 120);
  EXPECT_EQ(rect.right, 140);
  EXPECT_EQ(rect.bottom, 160);
  GetClientRect(child, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, 30);
  EXPECT_EQ(rect.bottom, 40);
  EXPECT_EQ(GetDlgItem(main, 7), child);
  EXPECT_EQ(GetDlgItem(main, 8), nullptr);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), main);
  EXPECT_EQ(GetParent(owned), main);  // a popup's owner is the top-level window
  EXPECT_EQ(GetParent(main), nullptr);

  EXPECT_EQ(SetWindowLongPtrA(child, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), 1234);
  EXPECT_EQ(SetWindowLongPtrA(child, sizeof(LONG_PTR), 99), 0);
  EXPECT_EQ(GetWindowLongPtrA(child, sizeof(LONG_PTR)), 99);
  EXPECT_EQ(GetWindowLongPtrA(child, 2 * sizeof(LONG_PTR)), 0);  // past the extra bytes
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 7);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  DestroyWindow(main);
}

TEST_F(WindowLifetime, ClassesAreRegisteredOnceAndNeeded) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = LifetimeProc;
  windowClass.lpszClassName = "lifetimewindow";
  EXPECT_EQ(RegisterClassExA(&windowClass), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

}  // namespace
