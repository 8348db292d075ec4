#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/host/display.h"
#include "platform/user/host_input.h"
#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

class Closing : public ::testing::Test {
 protected:
  void TearDown() override { test::CleanUp(); }

  // The application's window, with a box it owns active above it; `ending` ends the loop of
  // RunUntilEnded.
  HWND ApplicationWithActiveBox(UINT ending) {
    HWND main = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
    HWND box = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, main);
    EXPECT_EQ(GetActiveWindow(), box);
    test::SetHandler(main, [ending](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
      if (message != ending) return false;
      PostQuitMessage(0);
      result = 0;
      return true;
    });
    SetTimer(main, 1, 3000, nullptr);  // a bound on the wait
    return main;
  }

  // Dispatches until the ending message came; false when the bound ran out first.
  bool RunUntilEnded() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
      if (message.message == WM_TIMER) return false;
      DispatchMessageA(&message);
    }
    return true;
  }
};

// The window manager's close button reaches the application's window as a posted WM_CLOSE, even
// while a box it owns is active.
TEST_F(Closing, RequestReachesTheApplicationWindowAsWmClose) {
  ApplicationWithActiveBox(WM_CLOSE);
  test::RequestHostClose();
  ASSERT_TRUE(RunUntilEnded()) << "no WM_CLOSE came";
}

// In a child process: the application's window disabled behind a box it owns, the signal raised,
// messages taken by a loop of the box's own. Each window writes what reached it; a loop that
// waits 3 s for nothing ends with 1.
void EndSessionBehindABox(int signal) {
  host::SetSessionEndHandler(user::EndSession);
  HWND main = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
  HWND box = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, main);
  EnableWindow(main, FALSE);
  for (HWND window : {main, box}) {
    const char* name = window == main ? "main" : "box";
    test::SetHandler(window, [name](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
      if (message == WM_QUERYENDSESSION) std::fprintf(stderr, "query %s\n", name);
      if (message == WM_ENDSESSION) std::fprintf(stderr, "end %s %d\n", name, (int)wParam);
      if (message != WM_QUERYENDSESSION) return false;
      result = TRUE;
      return true;
    });
  }
  SetTimer(box, 1, 3000, nullptr);
  std::raise(signal);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) && message.message != WM_TIMER) {
    DispatchMessageA(&message);
  }
  std::exit(1);
}

class SessionEnd : public ::testing::TestWithParam<int> {};

// A closing signal ends the session at once, whatever the windows are doing: every window gets
// WM_QUERYENDSESSION, then WM_ENDSESSION with TRUE, and the process ends with 0.
TEST_P(SessionEnd, SignalEndsTheSessionOfEveryWindowAndTheProcessWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(EndSessionBehindABox(GetParam()), ::testing::ExitedWithCode(0),
              "query box\nquery main\nend box 1\nend main 1\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
