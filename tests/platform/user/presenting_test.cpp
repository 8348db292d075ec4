#include <gtest/gtest.h>

#include "platform/host/recording/display_record.h"
#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

class Presenting : public ::testing::Test {
 protected:
  void TearDown() override { test::CleanUp(); }
};

// The screen reaches the host once the windows have painted: a full paint of a window and its
// 36 owner-drawn buttons is one frame.
TEST_F(Presenting, PresentsOnceWhenAWindowAndItsButtonsHavePainted) {
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  test::SetHandler(window, [](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_DRAWITEM) return false;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(item->hDC, &item->rcItem, green);
    DeleteObject(green);
    result = TRUE;
    return true;
  });
  for (int index = 0; index < 36; ++index) {
    const int x = 10 + (index % 12) * 80;
    const int y = 10 + (index / 12) * 80;
    test::CreateButton(window, 2000 + index, RECT{x, y, x + 64, y + 64});
  }
  test::DispatchWaitingMessages();
  const int before = test::PresentCount();

  InvalidateRect(window, nullptr, FALSE);
  test::DispatchWaitingMessages();

  EXPECT_EQ(test::PresentCount(), before + 1);
  EXPECT_EQ(test::PresentedPixel(20, 20), 0x00C800u);
  EXPECT_EQ(test::PresentedPixel(5, 5), 0xFFFFFFu);
}

// Each frame an animation draws through GetDC between message checks is shown.
TEST_F(Presenting, EveryFrameDrawnThroughGetDcIsShown) {
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  test::DispatchWaitingMessages();
  for (int frame = 1; frame <= 3; ++frame) {
    const int before = test::PresentCount();
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(RGB(frame * 50, 0, 0));
    const RECT area = {0, 0, 50, 50};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(test::PresentCount(), before + 1);
    EXPECT_EQ(test::PresentedPixel(10, 10), static_cast<uint32_t>(frame * 50) << 16);
  }
}

TEST_F(Presenting, NothingNewIsNotPresentedAgain) {
  test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  test::DispatchWaitingMessages();
  const int before = test::PresentCount();
  HDC dc = GetDC(nullptr);
  ReleaseDC(nullptr, dc);
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::PresentCount(), before);
}

// The unowned top-level window's text is the host window's title, from its showing on and
// after SetWindowTextA; a popup it owns leaves the title alone.
TEST_F(Presenting, TheMainWindowsTitleIsTheHostWindowsTitle) {
  HWND window = test::CreateTestWindow(WS_POPUP, RECT{0, 0, 1024, 768});
  EXPECT_TRUE(SetWindowTextA(window, "Quillo 2"));
  EXPECT_EQ(host::Recording()->Title(), "");
  ShowWindow(window, SW_SHOW);
  EXPECT_EQ(host::Recording()->Title(), "Quillo 2");
  EXPECT_TRUE(SetWindowTextA(window, "Quillo 2 \xE9t\xE9"));
  EXPECT_EQ(host::Recording()->Title(), "Quillo 2 \xE9t\xE9");
  HWND popup = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, window);
  SetWindowTextA(popup, "About");
  EXPECT_EQ(host::Recording()->Title(), "Quillo 2 \xE9t\xE9");
}

}  // namespace
