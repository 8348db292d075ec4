// Every road that closes the program keeps the page; a session's end saves it at once, even
// mid-fill; a program without any usable page says so, and where it looked, and ends without
// writing anything.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "screen/selection.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/platform/user/injected_input.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

using Closing = ProgramFixture;

// Runs the loop as WinMain does until WM_QUIT; false if it did not come within the time.
bool RunUntilQuit(int milliseconds) {
  DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < (DWORD)milliseconds) {
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return true;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(1);
  }
  return false;
}

TEST_F(Closing, QuitKeySavesThePageAndEndsTheProgram) {
  StartProgram();
  OpenBook();
  SendMessageA(window_, WM_CHAR, 'Q', 0);
  EXPECT_TRUE(RunUntilQuit(2000));
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(fs::file_size(PagePath(1)), 497350u);
}

TEST_F(Closing, ClosingTheWindowSavesThePage) {
  StartProgram();
  OpenBook();
  PostMessageA(window_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(RunUntilQuit(2000));
  EXPECT_EQ(fs::file_size(PagePath(1)), 497350u);
}

TEST_F(Closing, ACloseWhileTheWindowIsDisabledWaitsForIt) {
  StartProgram();
  OpenBook();
  EnableWindow(window_, FALSE);
  SendMessageA(window_, WM_CLOSE, 0, 0);
  PumpFor(200);
  EXPECT_TRUE(IsWindow(window_));
  EnableWindow(window_, TRUE);
  EXPECT_TRUE(RunUntilQuit(2000));
  EXPECT_EQ(fs::file_size(PagePath(1)), 497350u);
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What a session end that arrived during an animation saw: the page file once WM_ENDSESSION had
// returned.
struct SessionEndSeen {
  HWND window = NULL;
  std::string path;     // of the page file
  std::string page;     // what it held
  bool midway = false;  // the animation held the window
};
SessionEndSeen seen;

void CALLBACK EndSessionNow(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  seen.midway = mainWindowHeld > 0;
  SendMessageA(seen.window, WM_ENDSESSION, TRUE, 0);
  seen.page = FileBytes(seen.path);
}

// WM_ENDSESSION, coming while a fill or a clear runs, saves the page before it returns, as the
// animation's end would have left it.
TEST_F(Closing, ASessionEndDuringAFillOrAClearSavesTheWholePageAtOnce) {
  StartProgram();
  OpenBook();
  ASSERT_TRUE(GetLoadPages().IsPointOnDIBFillLocation(10, 10, currentColour));
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear" : "fill");
    seen = SessionEndSeen{window_, PagePath(1), "", false};
    SetTimer(window_, 77, 1, EndSessionNow);  // due at the animation's first look at messages
    if (clear) {
      SendMessageA(window_, WM_COMMAND, ID_CLEAR, 0);
    } else {
      SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(PAGE_LEFT + 10, PAGE_TOP + 10));
    }
    EXPECT_TRUE(seen.midway) << "the session did not end while the animation ran";
    SaveShownPage();
    EXPECT_TRUE(seen.page == FileBytes(PagePath(1))) << "the page saved was not whole";
  }
}

TEST_F(Closing, WithoutAnyUsablePageTheProgramSaysSoAndEnds) {
  for (int page = 1; page <= PAGE_COUNT; ++page) fs::remove(PagePath(page));
  StartProgram();
  Pump();
  // The message box waits for the child; a key from another thread answers it.
  std::thread answer([this] {
    Sleep(500);
    test::TypeKey(VK_RETURN);
  });
  SendMessageA(window_, WM_COMMAND, ID_INTRO_OK, 0);
  EXPECT_TRUE(RunUntilQuit(5000));
  answer.join();
  EXPECT_FALSE(IsWindow(window_));
  for (int page = 1; page <= PAGE_COUNT; ++page) EXPECT_FALSE(fs::exists(PagePath(page)));
}

TEST_F(Closing, WithoutPagesTheMessageSaysWhereTheyWereLookedForAndWhatStartsThereRight) {
  StartProgram();
  char text[2048];
  MissingPagesText(text, sizeof text);
  const std::string message = text;
  EXPECT_EQ(message.rfind(
                "All of the quillo pages are missing or damaged. The program is unusable.\n\n", 0),
            0u)
      << message;
  EXPECT_NE(message.find("SaveQL02 of the folder it was started in:\n" +
                         fs::current_path().string() + "\n\n"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("shortcut that the installer puts in the menu"), std::string::npos);
}

}  // namespace
