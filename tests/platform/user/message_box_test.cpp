#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

struct BoxCase {
  UINT type;
  std::vector<int> keys;
  int result;
};

class MessageBoxKeys : public ::testing::TestWithParam<BoxCase> {
 protected:
  void TearDown() override { test::CleanUp(); }
};

TEST_P(MessageBoxKeys, AnswersWithTheButtonTheKeysChose) {
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  for (int key : GetParam().keys) test::TypeKey(key);
  EXPECT_EQ(MessageBoxA(owner, "Text", "Caption", GetParam().type | MB_ICONEXCLAMATION),
            GetParam().result);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeys,
                         ::testing::Values(BoxCase{MB_OK, {VK_RETURN}, IDOK},
                                           BoxCase{MB_OK, {VK_ESCAPE}, IDOK},
                                           BoxCase{MB_OKCANCEL, {VK_RETURN}, IDOK},
                                           BoxCase{MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
                                           BoxCase{MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
                                           BoxCase{MB_OKCANCEL, {VK_TAB, VK_TAB, VK_SPACE}, IDOK}));

// Runs `check` on the box once it is up and painted, from a thread timer.
std::function<void()> onBox;
void CALLBACK BoxUp(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  onBox();
}

class MessageBoxShown : public ::testing::Test {
 protected:
  void TearDown() override { test::CleanUp(); }
};

TEST_F(MessageBoxShown, TaskModalWithoutOwnerDisablesTheWindowsAndDrawsTheBox) {
  HWND main = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  BOOL mainEnabled = TRUE;
  COLORREF caption = 0;
  COLORREF face = 0;
  onBox = [&] {
    mainEnabled = IsWindowEnabled(main);
    HWND box = GetActiveWindow();
    RECT rect;
    GetWindowRect(box, &rect);
    caption = test::ScreenPixel(rect.left + 4, rect.top + 4);
    face = test::ScreenPixel(rect.left + 4, rect.bottom - 4);
    HWND cancel = GetDlgItem(box, IDCANCEL);
    GetWindowRect(cancel, &rect);
    test::Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  };
  SetTimer(nullptr, 0, 20, BoxUp);
  EXPECT_EQ(MessageBoxA(nullptr, "Something failed.", "ASSERTION FAILURE",
                        MB_TASKMODAL | MB_ICONHAND | MB_OKCANCEL),
            IDCANCEL);
  EXPECT_FALSE(mainEnabled);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(caption, GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(face, GetSysColor(COLOR_3DFACE));
}

}  // namespace
