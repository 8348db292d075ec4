#include <gtest/gtest.h>

#include "platform/host/recording/display_record.h"
#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

HINSTANCE Module() { return GetModuleHandleA(nullptr); }

TEST(Cursor, SystemCursorsAreSharedAndStayAfterDestroyCursor) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);

  SetCursor(arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(test::ShownCursor().shape, test::ShownCursorShape::kWait);
  EXPECT_TRUE(DestroyCursor(wait));
  EXPECT_EQ(GetCursor(), wait);
  SetCursor(nullptr);
  EXPECT_EQ(test::ShownCursor().shape, test::ShownCursorShape::kHidden);
}

// A 32 x 32 two-colour .cur with its hot spot; the AND mask makes pixels transparent, or black
// where the cursor would invert the screen.
TEST(Cursor, ResourceCursorIsReadFromItsCurFile) {
  HCURSOR cursor = LoadCursorA(Module(), "TestCursor");
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(LoadCursorA(Module(), "testcursor"), cursor);
  SetCursor(cursor);
  const test::ShownCursorImage shown = test::ShownCursor();
  ASSERT_EQ(shown.shape, test::ShownCursorShape::kImage);
  ASSERT_EQ(shown.width, 32);
  ASSERT_EQ(shown.height, 32);
  EXPECT_EQ(shown.hotX, 3);
  EXPECT_EQ(shown.hotY, 5);
  EXPECT_EQ(shown.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(shown.Pixel(15, 15), 0xFFFFFFFFu);
  EXPECT_EQ(shown.Pixel(16, 0), 0xFF000000u);
  EXPECT_EQ(shown.Pixel(0, 16), 0x00000000u);
  EXPECT_EQ(shown.Pixel(31, 31), 0xFF000000u);
  EXPECT_TRUE(DestroyCursor(cursor));
}

TEST(Cursor, MissingCursorOrIconGivesNull) {
  EXPECT_EQ(LoadCursorA(Module(), "NoSuchCursor"), nullptr);
  EXPECT_EQ(LoadCursorA(Module(), "TestIcon"), nullptr);
  EXPECT_EQ(LoadIconA(Module(), "TestCursor"), nullptr);
}

TEST(Cursor, ClassIconBecomesTheHostWindowsIcon) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hIcon = LoadIconA(Module(), "TestIcon");
  windowClass.lpszClassName = "IconWindow";
  ASSERT_NE(windowClass.hIcon, nullptr);
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  HWND window = CreateWindowExA(0, "IconWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, Module(), nullptr);
  const test::ShownCursorImage icon = test::ShownIcon();
  ASSERT_EQ(icon.width, 48);  // the largest image
  EXPECT_EQ(icon.Pixel(0, 0), 0x800000FFu);
  DestroyWindow(window);
}

// ClipCursor's rectangle holds the host window's input (the pointer, and on X11 the keyboard).
TEST(ClipCursor, KeepsTheInputInTheHostWindowUntilLetGo) {
  const RECT screen = {0, 0, 1024, 768};
  EXPECT_TRUE(ClipCursor(&screen));
  EXPECT_TRUE(host::Recording()->IsInputKept());
  EXPECT_TRUE(ClipCursor(nullptr));
  EXPECT_FALSE(host::Recording()->IsInputKept());
}

}  // namespace
