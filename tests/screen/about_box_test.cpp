// The About box: its in-memory template, its size and place, its picture, and how it closes.
#include <cstring>
#include <thread>

#include "screen/picture_dialogs.h"
#include "shell/commands.h"
#include "shell/program_state.h"
#include "tests/platform/user/injected_input.h"
#include "tests/support/program_fixture.h"

namespace {

class AboutBox : public ProgramFixture {
 protected:
  // Runs the box while another thread presses the key once the box is up.
  INT_PTR RunWithKey(int virtualKey, DLGPROC procedure);
};

TEST(AboutTemplate, Takes66BytesLaidOutAsTheDialogManagerReadsThem) {
  HGLOBAL memory = BuildDialogTemplate(ABOUT_DIALOG);
  ASSERT_NE(memory, (HGLOBAL)NULL);
  const BYTE* bytes = (const BYTE*)GlobalLock(memory);
  // Header: WS_POPUP, no extended style, one item, at (0, 0), 180 x 180 units.
  const BYTE header[] = {0, 0, 0, 0x80, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 180, 0, 180, 0};
  EXPECT_EQ(memcmp(bytes, header, sizeof(header)), 0);
  // No menu, the standard class, no title.
  const BYTE noStrings[6] = {};
  EXPECT_EQ(memcmp(bytes + 18, noStrings, 6), 0);
  // The item at offset 24: WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, (57, 148) 64 x 25, IDOK.
  const BYTE item[] = {0x0B, 0, 0, 0x50, 0, 0, 0, 0, 57, 0, 148, 0, 64, 0, 25, 0, 1, 0};
  EXPECT_EQ(memcmp(bytes + 24, item, sizeof(item)), 0);
  const char16_t strings[] = u"BUTTON\0&OK";
  EXPECT_EQ(memcmp(bytes + 42, strings, 22), 0);
  const BYTE end[24] = {};  // the creation-data size, then nothing more
  EXPECT_EQ(memcmp(bytes + 64, end, sizeof(end)), 0);
  GlobalUnlock(memory);
  GlobalFree(memory);
}

RECT boxPlace;
RECT buttonPlace;

// The About box's procedure, noting where the box and its button stand once it is set up.
INT_PTR CALLBACK WatchedAboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = AboutDialogProc(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    GetWindowRect(dialog, &boxPlace);
    GetWindowRect(GetDlgItem(dialog, IDOK), &buttonPlace);
  }
  return result;
}

INT_PTR AboutBox::RunWithKey(int virtualKey, DLGPROC procedure) {
  std::thread key([this, virtualKey] {
    Sleep(300);
    test::TypeKey(virtualKey);
  });
  // As the Info command does, the main window is held while the box is up.
  INT_PTR result;
  {
    MainWindowHold hold;
    result = RunPictureDialog(window_, ABOUT_DIALOG, procedure, 0);
  }
  key.join();
  return result;
}

TEST_F(AboutBox, StandsCentredAt360By360AndClosesWithEnterOrEscape) {
  StartProgram();
  OpenBook();
  EXPECT_EQ(RunWithKey(VK_RETURN, WatchedAboutProc), 1);
  EXPECT_EQ(boxPlace.left, 332);
  EXPECT_EQ(boxPlace.top, 204);
  EXPECT_EQ(boxPlace.right - boxPlace.left, 360);
  EXPECT_EQ(boxPlace.bottom - boxPlace.top, 360);
  EXPECT_EQ(buttonPlace.left, 332 + 114);
  EXPECT_EQ(buttonPlace.top, 204 + 296);
  EXPECT_EQ(buttonPlace.right - buttonPlace.left, 128);
  EXPECT_EQ(buttonPlace.bottom - buttonPlace.top, 50);
  EXPECT_TRUE(IsWindowEnabled(window_));

  EXPECT_EQ(RunWithKey(VK_ESCAPE, WatchedAboutProc), 2);
}

TEST_F(AboutBox, ShowsItsPictureAndTheScreenRepaintsWhenItCloses) {
  StartProgram();
  OpenBook();
  COLORREF pageCentre = ScreenPixel(512, 384);
  // A timer inside the box's own loop reads the screen while the box is up.
  static COLORREF inBox;
  inBox = 0;
  SetTimer(NULL, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
    HDC screen = GetDC(NULL);
    inBox = GetPixel(screen, 332 + 180, 204 + 60);
    ReleaseDC(NULL, screen);
    KillTimer(NULL, id);
  });
  RunWithKey(VK_RETURN, AboutDialogProc);
  Pump();

  HBITMAP picture =
      (HBITMAP)LoadImageA(programInstance, "AboutTextFrame", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  HDC memory = CreateCompatibleDC(NULL);
  SelectObject(memory, picture);
  EXPECT_EQ(inBox, GetPixel(memory, 180, 60));
  DeleteDC(memory);
  DeleteObject(picture);
  EXPECT_EQ(ScreenPixel(512, 384), pageCentre);
}

}  // namespace
