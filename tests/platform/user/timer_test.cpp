#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/platform/user/test_windows.h"

namespace {

UINT_PTR firedTimer = 0;
void CALLBACK OnTimer(HWND, UINT message, UINT_PTR timer, DWORD) {
  if (message == WM_TIMER) firedTimer = timer;
}

// The clock is read only every so many checks that find nothing, so ask a few times.
bool TimerWaiting(HWND window) {
  MSG message;
  for (int check = 0; check < 200; ++check) {
    if (PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_NOREMOVE)) return true;
  }
  return false;
}

class Timer : public ::testing::Test {
 protected:
  void TearDown() override { test::CleanUp(); }
};

TEST_F(Timer, ProcedureTimerIsCalledByDispatchMessage) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, OnTimer);
  ASSERT_NE(timer, 0u);
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, WM_TIMER, WM_TIMER));
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(message.wParam, timer);
  DispatchMessageA(&message);
  EXPECT_EQ(firedTimer, timer);
  EXPECT_TRUE(KillTimer(nullptr, timer));
}

TEST_F(Timer, KillTimerAndDestroyingTheWindowStopIt) {
  HWND window = test::CreateTestWindow(WS_POPUP, RECT{0, 0, 10, 10});
  EXPECT_EQ(SetTimer(window, 5, 10, nullptr), 5u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(TimerWaiting(window));
  EXPECT_TRUE(KillTimer(window, 5));
  EXPECT_FALSE(TimerWaiting(window));
  EXPECT_FALSE(KillTimer(window, 5));

  SetTimer(window, 6, 10, nullptr);
  DestroyWindow(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(TimerWaiting(nullptr));
}

TEST_F(Timer, NeedsAWindowOfThisProcessOrNone) {
  HWND window = test::CreateTestWindow(WS_POPUP, RECT{0, 0, 10, 10});
  DestroyWindow(window);
  EXPECT_EQ(SetTimer(window, 1, 50, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
