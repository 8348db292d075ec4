#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kSent = WM_USER + 3;

class MessageQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    test::DispatchWaitingMessages();
    test::Log().clear();
  }
  void TearDown() override { test::CleanUp(); }

  // Takes up to `count` messages with PM_REMOVE and dispatches them; their numbers.
  std::vector<UINT> Take(int count) {
    std::vector<UINT> taken;
    MSG message;
    while (static_cast<int>(taken.size()) < count &&
           PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      taken.push_back(message.message);
      DispatchMessageA(&message);
    }
    return taken;
  }

  HWND window_ = nullptr;
};

TEST_F(MessageQueue, TakesSentThenPostedThenInputThenPaintThenTimer) {
  SetTimer(window_, 1, 10, nullptr);
  InvalidateRect(window_, nullptr, FALSE);
  test::MoveMouse(50, 50);
  PostMessageA(window_, kFirst, 0, 0);
  PostMessageA(window_, kSecond, 0, 0);
  std::thread sender([this] { SendMessageA(window_, kSent, 0, 0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  EXPECT_EQ(Take(5), (std::vector<UINT>{kFirst, kSecond, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
  sender.join();
  EXPECT_EQ(test::Sequence({kSent, kFirst}), (std::vector<UINT>{kSent, kFirst}));
}

TEST_F(MessageQueue, MakesPaintAndTimerOnceHoweverOftenAsked) {
  InvalidateRect(window_, nullptr, FALSE);
  InvalidateRect(window_, nullptr, TRUE);
  SetTimer(window_, 1, 10, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));

  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(Take(3), (std::vector<UINT>{WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueue, GivesQuitOnlyAfterThePostedMessages) {
  PostQuitMessage(7);
  PostMessageA(window_, kFirst, 0, 0);
  PostMessageA(window_, kSecond, 0, 0);

  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, kFirst);
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, kSecond);
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MessageQueue, KeyboardRangeNeverGivesPaintOrPostedCommands) {
  InvalidateRect(window_, nullptr, FALSE);
  PostMessageA(window_, WM_COMMAND, 1001, 0);
  SetFocus(window_);
  test::PressKey('Q');
  std::this_thread::sleep_for(std::chrono::milliseconds(5));

  std::vector<UINT> taken;
  MSG message;
  for (int check = 0; check < 200; ++check) {
    while (PeekMessageA(&message, nullptr, 0x100, 0x108, PM_REMOVE))
      taken.push_back(message.message);
  }
  EXPECT_EQ(taken, std::vector<UINT>{WM_KEYDOWN});
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_COMMAND));
}

TEST_F(MessageQueue, WindowFilterTakesTheChildrensMessagesToo) {
  HWND child = test::CreateTestWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, window_, 5);
  HWND other = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{60, 60, 90, 90}, nullptr, 0);
  test::DispatchWaitingMessages();
  PostMessageA(child, kFirst, 0, 0);
  PostMessageA(other, kFirst, 0, 0);
  PostMessageA(window_, kSecond, 0, 0);

  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, window_, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, child);
  ASSERT_TRUE(PeekMessageA(&message, window_, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, kSecond);
  // Another window's message is not the filter's.
  EXPECT_FALSE(PeekMessageA(&message, window_, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, other);
}

TEST_F(MessageQueue, SendMessageOnTheSameThreadCallsTheProcedureAtOnce) {
  test::SetHandler(window_, [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != kSent) return false;
    result = static_cast<LRESULT>(wParam * 2);
    return true;
  });
  EXPECT_EQ(SendMessageA(window_, kSent, 21, 0), 42);
  ASSERT_EQ(test::Logged(kSent).size(), 1u);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, kSent, kSent, PM_REMOVE));
}

TEST_F(MessageQueue, SendMessageFromAnotherThreadRunsOnTheWindowsThread) {
  const std::thread::id windowThread = std::this_thread::get_id();
  std::thread::id handledOn;
  test::SetHandler(window_, [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != kSent) return false;
    handledOn = std::this_thread::get_id();
    result = 99;
    return true;
  });
  std::atomic<LRESULT> answer{0};
  std::thread sender([&] {
    answer = SendMessageA(window_, kSent, 0, 0);
    PostMessageA(window_, kFirst, 0, 0);
  });
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, kFirst, kFirst));
  sender.join();
  EXPECT_EQ(answer.load(), 99);
  EXPECT_EQ(handledOn, windowThread);
}

TEST_F(MessageQueue, PostMessageFromAnotherThreadEndsTheWaitOfGetMessage) {
  std::thread poster([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessageA(window_, kFirst, 5, 6);
  });
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  poster.join();
  EXPECT_EQ(message.hwnd, window_);
  EXPECT_EQ(message.message, kFirst);
  EXPECT_EQ(message.wParam, 5u);
  EXPECT_EQ(message.lParam, 6);
}

TEST_F(MessageQueue, PostingToNoWindowFails) {
  DestroyWindow(window_);
  EXPECT_FALSE(PostMessageA(window_, kFirst, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
