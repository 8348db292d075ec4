#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/user/test_windows.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void FillWindow(HWND window, COLORREF colour) {
  HDC dc = GetDC(window);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PaintCycle : public ::testing::Test {
 protected:
  void TearDown() override { test::CleanUp(); }

  // A window whose paint fills the whole client area with blue through the paint DC, and
  // records what BeginPaint gave.
  HWND MakePaintingWindow(DWORD style, const RECT& rect, HWND parent = nullptr) {
    HWND window = test::CreateTestWindow(style, rect, parent);
    test::SetHandler(window, [this](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      paints_.push_back(paint);
      RECT update;
      updateAfterBegin_ = GetUpdateRect(hwnd, &update, FALSE);
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH blue = CreateSolidBrush(kBlue);
      FillRect(dc, &client, blue);
      DeleteObject(blue);
      EndPaint(hwnd, &paint);
      result = 0;
      return true;
    });
    return window;
  }

  std::vector<PAINTSTRUCT> paints_;
  BOOL updateAfterBegin_ = TRUE;
};

TEST_F(PaintCycle, BeginPaintErasesFirstClipsToTheUpdateRegionAndValidatesIt) {
  HWND window = MakePaintingWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  test::DispatchWaitingMessages();
  FillWindow(window, kRed);
  paints_.clear();
  test::Log().clear();

  const RECT area = {10, 10, 20, 20};
  InvalidateRect(window, &area, TRUE);
  test::DispatchWaitingMessages();

  ASSERT_EQ(paints_.size(), 1u);
  EXPECT_TRUE(SameRect(paints_[0].rcPaint, area));
  EXPECT_FALSE(paints_[0].fErase);  // the class brush erased it
  EXPECT_FALSE(updateAfterBegin_);
  EXPECT_EQ(test::Sequence({WM_PAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(test::ScreenPixel(15, 15), kBlue);
  EXPECT_EQ(test::ScreenPixel(5, 5), kRed);
  EXPECT_EQ(test::ScreenPixel(25, 15), kRed);
}

TEST_F(PaintCycle, NoEraseIsSentWhenNoneWasAsked) {
  HWND window = MakePaintingWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  test::DispatchWaitingMessages();
  test::Log().clear();
  InvalidateRect(window, nullptr, FALSE);
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::Logged(WM_PAINT).size(), 1u);
  EXPECT_TRUE(test::Logged(WM_ERASEBKGND).empty());
}

TEST_F(PaintCycle, UpdateWindowPaintsAtOnce) {
  HWND window = MakePaintingWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  test::DispatchWaitingMessages();
  paints_.clear();
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  EXPECT_EQ(paints_.size(), 1u);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

// Invalidating a parent invalidates its children only without WS_CLIPCHILDREN; they paint
// after it.
TEST_F(PaintCycle, ParentWithoutClipChildrenPassesItsInvalidationToTheChildren) {
  for (DWORD clip : {0L, WS_CLIPCHILDREN}) {
    HWND parent = test::CreateTestWindow(WS_POPUP | WS_VISIBLE | clip, RECT{0, 0, 200, 200});
    HWND child = test::CreateTestWindow(WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 60}, parent, 3);
    test::DispatchWaitingMessages();
    test::Log().clear();

    InvalidateRect(parent, nullptr, FALSE);
    test::DispatchWaitingMessages();

    const auto paints = test::Logged(WM_PAINT);
    if (clip == 0) {
      ASSERT_EQ(paints.size(), 2u);
      EXPECT_EQ(paints[0].window, parent);
      EXPECT_EQ(paints[1].window, child);
    } else {
      ASSERT_EQ(paints.size(), 1u);
      EXPECT_EQ(paints[0].window, parent);
    }
    test::CleanUp();
  }
}

TEST_F(PaintCycle, ParentDcDrawsOverTheChildrenUnlessClipChildren) {
  for (DWORD clip : {0L, WS_CLIPCHILDREN}) {
    HWND parent = test::CreateTestWindow(WS_POPUP | WS_VISIBLE | clip, RECT{0, 0, 200, 200});
    test::CreateTestWindow(WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 60}, parent, 3);
    test::DispatchWaitingMessages();
    ASSERT_EQ(test::ScreenPixel(30, 30), kWhite);

    FillWindow(parent, kRed);
    EXPECT_EQ(test::ScreenPixel(30, 30), clip == 0 ? kRed : kWhite);
    EXPECT_EQ(test::ScreenPixel(100, 100), kRed);
    test::CleanUp();
  }
}

// What a popup uncovers is erased and painted again in the window below, and only that.
TEST_F(PaintCycle, WindowBelowRepaintsWhatAPopupUncovers) {
  enum Road { kDestroy, kHide, kMove };
  for (Road road : {kDestroy, kHide, kMove}) {
    HWND below = MakePaintingWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400});
    HWND popup = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200}, below);
    test::DispatchWaitingMessages();
    paints_.clear();
    test::Log().clear();

    if (road == kDestroy) DestroyWindow(popup);
    if (road == kHide) ShowWindow(popup, SW_HIDE);
    if (road == kMove) MoveWindow(popup, 150, 100, 100, 100, TRUE);
    test::DispatchWaitingMessages();

    ASSERT_EQ(paints_.size(), 1u) << road;
    const RECT uncovered = road == kMove ? RECT{100, 100, 150, 200} : RECT{100, 100, 200, 200};
    EXPECT_TRUE(SameRect(paints_[0].rcPaint, uncovered)) << road;
    const auto erases = test::Logged(WM_ERASEBKGND);
    EXPECT_TRUE(
        std::any_of(erases.begin(), erases.end(),
                    [below](const test::LoggedMessage& erase) { return erase.window == below; }));
    EXPECT_EQ(test::ScreenPixel(120, 150), kBlue) << road;
    test::CleanUp();
  }
}

TEST_F(PaintCycle, HiddenWindowsDoNotPaint) {
  HWND window = MakePaintingWindow(WS_POPUP, RECT{0, 0, 100, 100});
  InvalidateRect(window, nullptr, TRUE);
  test::DispatchWaitingMessages();
  EXPECT_TRUE(paints_.empty());
  ShowWindow(window, SW_SHOW);
  test::DispatchWaitingMessages();
  EXPECT_EQ(paints_.size(), 1u);
}

TEST_F(PaintCycle, SetWindowPosRaisesWithoutActivating) {
  HWND below = MakePaintingWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  HWND above = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  test::DispatchWaitingMessages();
  ASSERT_EQ(test::ScreenPixel(150, 150), kWhite);
  const HWND active = GetActiveWindow();

  const UINT raiseOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  EXPECT_TRUE(SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, raiseOnly));
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::ScreenPixel(150, 150), kBlue);
  EXPECT_EQ(test::ScreenPixel(250, 250), kWhite);
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_NE(above, nullptr);
}

// Only the raise is done by this layer; any other form says so rather than doing part of it.
TEST_F(PaintCycle, SetWindowPosRefusesWhatItDoesNotDo) {
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
  EXPECT_FALSE(SetWindowPos(window, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);
}

}  // namespace
