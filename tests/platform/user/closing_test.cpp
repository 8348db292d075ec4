#include <gtest/gtest.h>

#include <csignal>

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
  HWND main = ApplicationWithActiveBox(WM_CLOSE);
  test::RequestHostClose();
  ASSERT_TRUE(RunUntilEnded()) << "no WM_CLOSE came";
  const auto closes = test::Logged(WM_CLOSE);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].window, main);
}

// SIGTERM, SIGINT and SIGHUP end the session: the application's window, not the box it owns, is
// sent WM_QUERYENDSESSION and then WM_ENDSESSION with TRUE, and no WM_CLOSE.
TEST_F(Closing, SessionEndIsSentAsWmEndSession) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    HWND main = ApplicationWithActiveBox(WM_ENDSESSION);
    std::raise(signal);
    ASSERT_TRUE(RunUntilEnded()) << "no WM_ENDSESSION came";
    EXPECT_EQ(test::Sequence({WM_QUERYENDSESSION, WM_ENDSESSION}),
              (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION}));
    const auto ends = test::Logged(WM_ENDSESSION);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(test::Logged(WM_QUERYENDSESSION)[0].window, main);
    EXPECT_EQ(ends[0].window, main);
    EXPECT_EQ(ends[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_TRUE(test::Logged(WM_CLOSE).empty());
    test::CleanUp();
  }
}

}  // namespace
