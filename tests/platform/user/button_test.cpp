#include <gtest/gtest.h>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

constexpr int kId = 1002;

class Button : public ::testing::Test {
 protected:
  // A parent that keeps every DRAWITEMSTRUCT its owner-drawn button sends, and a 64 x 60
  // button at (100, 100).
  void SetUp() override {
    parent_ = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
    test::SetHandler(parent_, [this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      if (message != WM_DRAWITEM) return false;
      draws_.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      result = TRUE;
      return true;
    });
    button_ = test::CreateButton(parent_, kId, RECT{100, 100, 164, 160});
    test::DispatchWaitingMessages();
    draws_.clear();
    test::Log().clear();
  }
  void TearDown() override { test::CleanUp(); }

  bool LastDrawnPressed() const { return (draws_.back().itemState & ODS_SELECTED) != 0; }
  std::vector<test::LoggedMessage> Commands() const { return test::Logged(WM_COMMAND); }

  HWND parent_ = nullptr;
  HWND button_ = nullptr;
  std::vector<DRAWITEMSTRUCT> draws_;
};

TEST_F(Button, PressCapturesFocusesAndDrawsPressedThenReleaseInsideClicks) {
  test::PressMouse(120, 130);
  test::DispatchWaitingMessages();
  EXPECT_EQ(GetCapture(), button_);
  EXPECT_EQ(GetFocus(), button_);
  ASSERT_FALSE(draws_.empty());
  const DRAWITEMSTRUCT& pressed = draws_.back();
  EXPECT_EQ(pressed.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(pressed.CtlID, static_cast<UINT>(kId));
  EXPECT_EQ(pressed.itemAction, static_cast<UINT>(ODA_SELECT));
  EXPECT_EQ(pressed.itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(pressed.hwndItem, button_);
  EXPECT_NE(pressed.hDC, nullptr);
  EXPECT_EQ(pressed.rcItem.left, 0);
  EXPECT_EQ(pressed.rcItem.top, 0);
  EXPECT_EQ(pressed.rcItem.right, 64);
  EXPECT_EQ(pressed.rcItem.bottom, 60);
  EXPECT_TRUE(Commands().empty());

  test::ReleaseMouse(120, 130);
  test::DispatchWaitingMessages();
  EXPECT_FALSE(LastDrawnPressed());
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kId, BN_CLICKED));
  EXPECT_EQ(Commands()[0].lParam, reinterpret_cast<LPARAM>(button_));
  // Drawn released before the command.
  EXPECT_EQ(test::Sequence({WM_DRAWITEM, WM_COMMAND}).back(), static_cast<UINT>(WM_COMMAND));
}

TEST_F(Button, HeldButtonFollowsTheMouseAndAReleaseOutsideSendsNothing) {
  test::PressMouse(120, 130);
  test::DispatchWaitingMessages();
  ASSERT_TRUE(LastDrawnPressed());
  test::MoveMouse(10, 10);
  test::DispatchWaitingMessages();
  EXPECT_FALSE(LastDrawnPressed());
  test::MoveMouse(110, 110);
  test::DispatchWaitingMessages();
  EXPECT_TRUE(LastDrawnPressed());
  test::MoveMouse(300, 300);
  test::ReleaseMouse(300, 300);
  test::DispatchWaitingMessages();
  EXPECT_FALSE(LastDrawnPressed());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(Button, SetStateRedrawsPressedOrReleasedWhenTheStateChanges) {
  SendMessageA(button_, BM_SETSTATE, TRUE, 0);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].itemAction, static_cast<UINT>(ODA_SELECT));
  EXPECT_TRUE(LastDrawnPressed());
  EXPECT_EQ(SendMessageA(button_, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  SendMessageA(button_, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(draws_.size(), 1u);
  SendMessageA(button_, BM_SETSTATE, FALSE, 0);
  ASSERT_EQ(draws_.size(), 2u);
  EXPECT_FALSE(LastDrawnPressed());
  EXPECT_EQ(SendMessageA(button_, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(Button, FocusChangesRedrawTheFocusLook) {
  SetFocus(button_);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].itemAction, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(draws_[0].itemState, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(SendMessageA(button_, BM_GETSTATE, 0, 0), BST_FOCUS);
  SetFocus(parent_);
  ASSERT_EQ(draws_.size(), 2u);
  EXPECT_EQ(draws_[1].itemAction, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(draws_[1].itemState, 0u);
}

TEST_F(Button, PaintDrawsTheWholeButton) {
  InvalidateRect(button_, nullptr, TRUE);
  test::DispatchWaitingMessages();
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(draws_[0].itemState, 0u);
}

TEST_F(Button, DoubleClickOfAnOwnerDrawnButtonIsReported) {
  test::PressMouse(120, 130, test::kLeft, 50000);
  test::ReleaseMouse(120, 130);
  test::PressMouse(120, 130, test::kLeft, 50200);
  test::ReleaseMouse(120, 130);
  test::DispatchWaitingMessages();
  ASSERT_EQ(Commands().size(), 2u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kId, BN_CLICKED));
  EXPECT_EQ(Commands()[1].wParam, MAKEWPARAM(kId, BN_DOUBLECLICKED));
}

TEST_F(Button, SpaceBarClicksTheFocusedButton) {
  SetFocus(button_);
  test::TypeKey(VK_SPACE);
  test::DispatchWaitingMessages();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kId, BN_CLICKED));
}

TEST_F(Button, PlainPushButtonDrawsItsOwnFace) {
  HWND plain = test::CreateButton(parent_, 5, RECT{200, 200, 280, 226}, BS_PUSHBUTTON);
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::ScreenPixel(203, 213), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(test::ScreenPixel(200, 213), RGB(0, 0, 0));
  test::Click(240, 213);
  test::DispatchWaitingMessages();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].lParam, reinterpret_cast<LPARAM>(plain));
}

TEST_F(Button, AFontSetOnAButtonLeavesItsFace) {
  HWND plain = test::CreateButton(parent_, 5, RECT{200, 200, 280, 226}, BS_PUSHBUTTON);
  test::DispatchWaitingMessages();
  const COLORREF face = test::ScreenPixel(203, 213);
  EXPECT_EQ(SendMessageA(parent_, WM_GETFONT, 0, 0), 0);
  SendMessageA(plain, WM_SETFONT, SendMessageA(parent_, WM_GETFONT, 0, 0), TRUE);
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::ScreenPixel(203, 213), face);
  EXPECT_EQ(SendMessageA(plain, WM_GETFONT, 0, 0), 0);
}

}  // namespace
