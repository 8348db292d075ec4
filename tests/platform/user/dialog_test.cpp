#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

// A 100 x 100 unit (200 x 200 pixel) popup at (20, 20) units with no controls.
std::vector<DWORD> EmptyTemplate() {
  DLGTEMPLATE header = {WS_POPUP, 0, 0, 20, 20, 100, 100};
  std::vector<DWORD> words(6, 0);
  std::memcpy(words.data(), &header, sizeof header);  // then three empty strings
  return words;
}

struct DialogRun {
  HWND owner = nullptr;
  std::vector<WPARAM> commands;
  BOOL ownerEnabledAtDestroy = FALSE;
  COLORREF centre = 0;
  bool hollow = false;
};

DialogRun* current = nullptr;

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
    test::DispatchWaitingMessages();
    current = &run_;
  }
  void TearDown() override { test::CleanUp(); }

  INT_PTR RunDialog(DLGPROC proc) {
    std::vector<DWORD> words = EmptyTemplate();
    return DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(words.data()),
                                   run_.owner, proc, 0);
  }

  DialogRun run_;
};

// Ends on the command's identifier.
INT_PTR CALLBACK CommandProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      current->commands.push_back(wParam);
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      current->ownerEnabledAtDestroy = IsWindowEnabled(current->owner);
      return FALSE;
  }
  return FALSE;
}

TEST_F(Dialog, EnterAndEscapeEndItWithIdokAndIdcancel) {
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    run_.commands.clear();
    test::TypeKey(key);
    const INT_PTR result = RunDialog(CommandProc);
    EXPECT_EQ(result, key == VK_RETURN ? IDOK : IDCANCEL);
    ASSERT_EQ(run_.commands.size(), 1u);
    EXPECT_EQ(run_.commands[0], static_cast<WPARAM>(result));  // high word 0
  }
}

TEST_F(Dialog, OwnerIsDisabledWhileItRunsAndEnabledBeforeTheDialogGoes) {
  test::Log().clear();
  test::Click(500, 500);  // on the owner, outside the dialog
  test::TypeKey(VK_ESCAPE);
  EXPECT_EQ(RunDialog(CommandProc), IDCANCEL);
  EXPECT_TRUE(run_.ownerEnabledAtDestroy);
  EXPECT_TRUE(IsWindowEnabled(run_.owner));
  EXPECT_TRUE(test::Logged(WM_LBUTTONDOWN).empty());
  EXPECT_EQ(GetActiveWindow(), run_.owner);
  EXPECT_EQ(GetFocus(), run_.owner);

  // The owner paints again what the dialog covered: 200 x 200 at (40, 40).
  test::DispatchWaitingMessages();
  EXPECT_EQ(test::ScreenPixel(100, 100), RGB(255, 255, 255));
  ASSERT_FALSE(test::Logged(WM_ERASEBKGND).empty());
  EXPECT_EQ(test::Logged(WM_ERASEBKGND).back().window, run_.owner);
}

// Looks at its own middle once it has painted; with `hollow` its WM_CTLCOLORDLG gives the
// hollow brush, so its erase leaves what was there.
INT_PTR CALLBACK ErasingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, 1, 10, nullptr);
      return TRUE;
    case WM_CTLCOLORDLG:
      return current->hollow ? reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH)) : FALSE;
    case WM_TIMER:
      current->centre = test::ScreenPixel(140, 140);
      EndDialog(dialog, 1);
      return TRUE;
  }
  return FALSE;
}

TEST_F(Dialog, AnUnhandledEraseFillsWithTheDialogColour) {
  for (bool hollow : {false, true}) {
    run_.hollow = hollow;
    test::DispatchWaitingMessages();  // the owner white again where the last dialog was
    EXPECT_EQ(RunDialog(ErasingProc), 1);
    EXPECT_EQ(run_.centre, hollow ? RGB(255, 255, 255) : GetSysColor(COLOR_3DFACE));
  }
}

TEST_F(Dialog, QuitEndsItAndIsPostedAgain) {
  auto proc = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) PostQuitMessage(3);
    return message == WM_INITDIALOG;
  };
  EXPECT_EQ(RunDialog(proc), -1);
  EXPECT_TRUE(IsWindowEnabled(run_.owner));
  MSG message;
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
