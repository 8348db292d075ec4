#include <gtest/gtest.h>

#include <csignal>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

// 0: the window manager's close button; otherwise a signal.
class Closing : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { test::CleanUp(); }
};

// The request reaches the application's window as a posted WM_CLOSE, even while a box it owns
// is active.
TEST_P(Closing, RequestReachesTheApplicationWindowAsWmClose) {
  HWND main = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
  HWND box = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, main);
  ASSERT_EQ(GetActiveWindow(), box);
  test::SetHandler(main, [](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_CLOSE) return false;
    PostQuitMessage(0);
    result = 0;
    return true;
  });
  SetTimer(main, 1, 3000, nullptr);  // a bound on the wait
  if (GetParam() == 0) {
    test::RequestHostClose();
  } else {
    std::raise(GetParam());
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) {
    ASSERT_NE(message.message, static_cast<UINT>(WM_TIMER)) << "no WM_CLOSE came";
    DispatchMessageA(&message);
  }
  const auto closes = test::Logged(WM_CLOSE);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].window, main);
}

INSTANTIATE_TEST_SUITE_P(Roads, Closing, ::testing::Values(0, SIGTERM, SIGINT, SIGHUP));

}  // namespace
