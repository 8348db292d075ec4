#include <gtest/gtest.h>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

class InputRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
    child_ = test::CreateTestWindow(WS_CHILD | WS_VISIBLE, RECT{100, 100, 200, 200}, main_, 7);
    test::DispatchWaitingMessages();
    test::Log().clear();
  }
  void TearDown() override { test::CleanUp(); }

  static std::vector<test::LoggedMessage> Input(UINT message) { return test::Logged(message); }

  HWND main_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(InputRouting, MouseGoesToTheWindowUnderItInClientCoordinates) {
  test::PressMouse(150, 160);
  test::MoveMouse(10, 20);
  test::ReleaseMouse(10, 20);
  test::DispatchWaitingMessages();

  const auto downs = Input(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child_);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(50, 60));
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  const auto moves = Input(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().window, main_);
  EXPECT_EQ(moves.back().lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(moves.back().wParam, static_cast<WPARAM>(MK_LBUTTON));
  const auto ups = Input(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].wParam, 0u);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 10);
  EXPECT_EQ(cursor.y, 20);
}

TEST_F(InputRouting, TheCaptureWindowGetsTheMouseEverywhere) {
  SetCapture(child_);
  test::MoveMouse(10, 20);
  test::DispatchWaitingMessages();
  const auto moves = Input(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, child_);
  EXPECT_EQ(static_cast<short>(LOWORD(moves[0].lParam)), -90);
  EXPECT_EQ(static_cast<short>(HIWORD(moves[0].lParam)), -80);
  EXPECT_TRUE(Input(WM_SETCURSOR).empty());
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

// A disabled window gets no mouse or keyboard input, and neither do its children; the mouse
// over it sends WM_SETCURSOR with HTERROR.
TEST_F(InputRouting, ADisabledWindowAndItsChildrenGetNoInput) {
  SetFocus(child_);
  EnableWindow(main_, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  test::Click(150, 150);
  test::Click(50, 50);
  test::TypeKey('A');
  test::DispatchWaitingMessages();

  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR}) {
    EXPECT_TRUE(Input(message).empty()) << message;
  }
  const auto cursors = Input(WM_SETCURSOR);
  ASSERT_FALSE(cursors.empty());
  EXPECT_EQ(cursors[0].window, main_);
  EXPECT_EQ(static_cast<short>(LOWORD(cursors[0].lParam)), HTERROR);
  EXPECT_EQ(HIWORD(cursors[0].lParam), WM_LBUTTONDOWN);

  EnableWindow(main_, TRUE);
  test::Click(150, 150);
  test::DispatchWaitingMessages();
  ASSERT_EQ(Input(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Input(WM_LBUTTONDOWN)[0].window, child_);
}

TEST_F(InputRouting, KeysGoToTheFocusWindowOrAsSystemKeysToTheActiveWindow) {
  SetFocus(child_);
  test::TypeKey(VK_NEXT);
  test::DispatchWaitingMessages();
  const auto downs = Input(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child_);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_NEXT));
  EXPECT_EQ(downs[0].lParam & 0xFFFF, 1);  // repeat count
  EXPECT_EQ(downs[0].lParam & (1 << 30), 0);
  const auto ups = Input(WM_KEYUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_NE(ups[0].lParam & (1 << 30), 0);
  EXPECT_NE(static_cast<DWORD>(ups[0].lParam) & 0x80000000u, 0u);

  test::Log().clear();
  SetFocus(nullptr);
  test::TypeKey(VK_NEXT);
  test::DispatchWaitingMessages();
  EXPECT_TRUE(Input(WM_KEYDOWN).empty());
  ASSERT_EQ(Input(WM_SYSKEYDOWN).size(), 1u);
  EXPECT_EQ(Input(WM_SYSKEYDOWN)[0].window, main_);
}

TEST_F(InputRouting, AltF4ClosesTheTopLevelWindow) {
  SetFocus(child_);
  test::PressKey(VK_MENU);
  test::TypeKey(VK_F4);
  test::ReleaseKey(VK_MENU);
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::Sequence({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY,
                               WM_DESTROY}));
  EXPECT_FALSE(IsWindow(main_));
}

// A child offers WM_SETCURSOR to its parent; a parent answering FALSE lets the child set its
// class cursor (the arrow for buttons), TRUE keeps the parent's.
TEST_F(InputRouting, SetCursorIsOfferedToTheParentFirst) {
  HWND button = test::CreateButton(main_, 9, RECT{250, 250, 300, 300});
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  for (bool parentTakesIt : {false, true}) {
    test::SetHandler(main_, [=](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
      if (message != WM_SETCURSOR) return false;
      SetCursor(wait);
      result = parentTakesIt;
      return true;
    });
    test::Log().clear();
    test::MoveMouse(260 + parentTakesIt, 260);
    test::DispatchWaitingMessages();
    const auto offers = Input(WM_SETCURSOR);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].window, main_);
    EXPECT_EQ(offers[0].wParam, reinterpret_cast<WPARAM>(button));
    EXPECT_EQ(LOWORD(offers[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(offers[0].lParam), WM_MOUSEMOVE);
    EXPECT_EQ(GetCursor(), parentTakesIt ? wait : arrow);
  }
}

TEST_F(InputRouting, TwoQuickPressesOnADoubleClickClassMakeADoubleClick) {
  test::PressMouse(50, 50, test::kLeft, 10000);
  test::ReleaseMouse(50, 50);
  test::PressMouse(51, 50, test::kLeft, 10300);
  test::ReleaseMouse(51, 50);
  test::PressMouse(51, 50, test::kLeft, 20000);
  test::ReleaseMouse(51, 50);
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::Sequence({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

}  // namespace
