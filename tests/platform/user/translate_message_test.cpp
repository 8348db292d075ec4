#include <gtest/gtest.h>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

struct KeyCase {
  bool shift;
  bool capsLock;
  int key;
  int character;  // 0: none
};

class TranslateMessageTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  void TearDown() override { test::CleanUp(); }
};

// The key goes through the message loop of test::DispatchWaitingMessages, which translates.
TEST_P(TranslateMessageTest, MakesTheCharacterOfTheKeyWithShiftAndCapsLock) {
  const KeyCase& keys = GetParam();
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
  ASSERT_EQ(GetFocus(), window);
  if (keys.capsLock) test::TypeKey(VK_CAPITAL);
  if (keys.shift) test::PressKey(VK_SHIFT);
  test::TypeKey(keys.key);
  if (keys.shift) test::ReleaseKey(VK_SHIFT);
  if (keys.capsLock) test::TypeKey(VK_CAPITAL);
  test::DispatchWaitingMessages();

  const auto characters = test::Logged(WM_CHAR);
  if (keys.character == 0) {
    EXPECT_TRUE(characters.empty());
    return;
  }
  ASSERT_EQ(characters.size(), 1u);
  EXPECT_EQ(characters[0].wParam, static_cast<WPARAM>(keys.character));
  EXPECT_EQ(characters[0].window, window);
  // The character follows its key down and comes before the key up.
  EXPECT_EQ(test::Sequence({WM_KEYDOWN, WM_CHAR, WM_KEYUP}).back(), static_cast<UINT>(WM_KEYUP));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateMessageTest,
    ::testing::Values(KeyCase{false, false, 'Q', 'q'}, KeyCase{true, false, 'Q', 'Q'},
                      KeyCase{false, true, 'Q', 'Q'}, KeyCase{true, true, 'Q', 'q'},
                      KeyCase{true, false, '1', '!'}, KeyCase{false, true, '1', '1'},
                      KeyCase{false, false, VK_SPACE, ' '}, KeyCase{false, false, VK_RETURN, '\r'},
                      KeyCase{true, false, VK_OEM_2, '?'}, KeyCase{false, false, VK_F1, 0},
                      KeyCase{false, false, VK_PRIOR, 0}));

TEST(TranslateMessage, AltKeysMakeSystemCharacters) {
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
  test::PressKey(VK_MENU);
  test::TypeKey('P');
  test::ReleaseKey(VK_MENU);
  test::DispatchWaitingMessages();
  const auto characters = test::Logged(WM_SYSCHAR);
  ASSERT_EQ(characters.size(), 1u);
  EXPECT_EQ(characters[0].wParam, static_cast<WPARAM>('p'));
  EXPECT_EQ(characters[0].window, window);
  EXPECT_TRUE(test::Logged(WM_CHAR).empty());
  test::CleanUp();
}

TEST(TranslateMessage, AnswersWhetherItTookAKeyMessage) {
  MSG key = {nullptr, WM_KEYUP, 'A', 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&key));
  MSG other = {nullptr, WM_COMMAND, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&other));
}

// GetKeyState answers for the moment the message being handled was taken: Control and Shift down
// at Q's key down and key up while held, up again after; each press of Control flips its low bit.
TEST(TranslateMessage, KeyStateFollowsTheMessagesTaken) {
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
  static std::vector<SHORT> control, shift;
  control.clear();
  shift.clear();
  test::SetHandler(window, [](HWND, UINT message, WPARAM key, LPARAM, LRESULT&) {
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && key == 'Q') {
      control.push_back(GetKeyState(VK_CONTROL));
      shift.push_back(GetKeyState(VK_SHIFT));
    }
    return false;
  });
  for (int round = 0; round < 2; ++round) {
    test::PressKey(VK_CONTROL);
    test::PressKey(VK_SHIFT);
    test::TypeKey('Q');
    test::ReleaseKey(VK_SHIFT);
    test::ReleaseKey(VK_CONTROL);
  }
  test::TypeKey('Q');
  test::DispatchWaitingMessages();
  ASSERT_EQ(control.size(), 6u);
  for (int held = 0; held < 4; ++held) {
    EXPECT_LT(control[held], 0) << held;
    EXPECT_LT(shift[held], 0) << held;
  }
  EXPECT_GE(control[4], 0);
  EXPECT_GE(shift[5], 0);
  EXPECT_NE(control[0] & 1, control[2] & 1);
  EXPECT_EQ(control[2] & 1, control[4] & 1);
  test::CleanUp();
}

}  // namespace
