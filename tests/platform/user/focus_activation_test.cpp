#include <gtest/gtest.h>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

class FocusAndActivation : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
    first_ = test::CreateTestWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, main_, 1);
    second_ = test::CreateTestWindow(WS_CHILD | WS_VISIBLE, RECT{60, 10, 100, 50}, main_, 2);
    test::DispatchWaitingMessages();
  }
  void TearDown() override { test::CleanUp(); }

  // The host window loses the input focus and gets it back; the log keeps what the return sent.
  void SwitchAwayAndBack() {
    test::FocusHost(false);
    test::DispatchWaitingMessages();
    test::Log().clear();
    test::FocusHost(true);
    test::DispatchWaitingMessages();
  }

  HWND main_ = nullptr;
  HWND first_ = nullptr;
  HWND second_ = nullptr;
};

TEST_F(FocusAndActivation, ShowingTheFirstWindowActivatesTheApplicationAndFocusesIt) {
  const auto activations = test::Logged(WM_ACTIVATEAPP);
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(GetForegroundWindow(), main_);
  EXPECT_EQ(GetFocus(), main_);
}

TEST_F(FocusAndActivation, SetFocusSendsKillFocusToTheOldWindowThenSetFocusToTheNew) {
  test::Log().clear();
  EXPECT_EQ(SetFocus(first_), main_);
  test::Log().clear();
  EXPECT_EQ(SetFocus(second_), first_);
  const auto& log = test::Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].window, first_);
  EXPECT_EQ(log[0].message, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(log[0].wParam, reinterpret_cast<WPARAM>(second_));
  EXPECT_EQ(log[1].window, second_);
  EXPECT_EQ(log[1].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(log[1].wParam, reinterpret_cast<WPARAM>(first_));
  EXPECT_EQ(GetFocus(), second_);
}

// Disabling the focus window, or a window that holds it, takes the focus away; a disabled
// window cannot take it.
TEST_F(FocusAndActivation, DisablingTakesTheFocusAway) {
  for (HWND disabled : {first_, main_}) {
    SetFocus(first_);
    test::Log().clear();
    EnableWindow(disabled, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(test::Logged(WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(SetFocus(first_), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(disabled, TRUE));  // it was disabled
    EXPECT_FALSE(EnableWindow(disabled, TRUE));
  }
}

TEST_F(FocusAndActivation, HidingTheFocusChildGivesTheFocusToItsParent) {
  SetFocus(first_);
  ShowWindow(first_, SW_HIDE);
  EXPECT_EQ(GetFocus(), main_);
}

TEST_F(FocusAndActivation, HostFocusChangesActivateAndDeactivateTheApplication) {
  SetFocus(first_);
  test::Log().clear();
  test::FocusHost(false);
  test::DispatchWaitingMessages();
  ASSERT_EQ(test::Logged(WM_ACTIVATEAPP).size(), 1u);
  EXPECT_EQ(test::Logged(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(test::Logged(WM_ACTIVATEAPP)[0].window, main_);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  // In the background, setting the focus does not bring the application back.
  EXPECT_EQ(SetFocus(main_), nullptr);
  EXPECT_EQ(test::Logged(WM_ACTIVATEAPP).size(), 1u);

  test::Log().clear();
  test::FocusHost(true);
  test::DispatchWaitingMessages();
  ASSERT_EQ(test::Logged(WM_ACTIVATEAPP).size(), 1u);
  EXPECT_EQ(test::Logged(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetForegroundWindow(), main_);
  EXPECT_EQ(GetFocus(), main_);
}

// Switching back to the application while its window is disabled (a fill runs): the
// application is active again at once, and the window takes the focus once enabled.
TEST_F(FocusAndActivation, ComingBackWhileDisabledActivatesAndTheFocusFollowsTheEnable) {
  EnableWindow(main_, FALSE);
  SwitchAwayAndBack();
  ASSERT_EQ(test::Logged(WM_ACTIVATEAPP).size(), 1u);
  EXPECT_EQ(test::Logged(WM_ACTIVATEAPP)[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(GetForegroundWindow(), main_);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(main_, TRUE);
  EXPECT_EQ(SetFocus(main_), nullptr);
  EXPECT_EQ(GetFocus(), main_);
}

// The same with a dialog-like popup in front of the disabled window: the popup is active again.
TEST_F(FocusAndActivation, ComingBackToAPopupOverADisabledOwnerActivatesThePopup) {
  EnableWindow(main_, FALSE);
  HWND popup = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, main_);
  SwitchAwayAndBack();
  EXPECT_EQ(test::Logged(WM_ACTIVATEAPP).size(), 2u);  // one to each top-level window
  EXPECT_EQ(GetActiveWindow(), popup);
  EXPECT_EQ(GetFocus(), popup);
}

// A shown, enabled popup that the window owns and that was active last; else the window itself.
TEST_F(FocusAndActivation, TheLastActivePopupIsTheOwnedWindowActiveLast) {
  EXPECT_EQ(GetLastActivePopup(main_), main_);
  HWND popup = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, main_);
  EXPECT_EQ(GetLastActivePopup(main_), popup);
  EXPECT_EQ(GetLastActivePopup(popup), popup);
  EnableWindow(popup, FALSE);
  EXPECT_EQ(GetLastActivePopup(main_), main_);
  EnableWindow(popup, TRUE);
  DestroyWindow(popup);
  EXPECT_EQ(GetLastActivePopup(main_), main_);
}

TEST_F(FocusAndActivation, ClosingThePopupActivatesItsOwner) {
  HWND popup = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, main_);
  EXPECT_EQ(GetActiveWindow(), popup);
  EXPECT_EQ(GetParent(popup), main_);
  DestroyWindow(popup);
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(GetFocus(), main_);
}

}  // namespace
