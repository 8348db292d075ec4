// The paint cycle walks from the intro to the colouring screen: the intro's OK button comes
// from the queue after the first paint, and the first page loads only after the intro was
// dismissed and painted once more.
#include "page/load_pages.h"
#include "screen/controls.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/support/program_fixture.h"

namespace {

using ScreenStates = ProgramFixture;

const COLORREF kDotColour = RGB(150, 199, 214);

TEST_F(ScreenStates, FirstPaintShowsTheIntroAndQueuesItsOkButton) {
  StartProgram();
  EXPECT_EQ(screenState, SCREEN_INTRO);
  EXPECT_EQ(buttonTable[0].window, (HWND)NULL);
  EXPECT_EQ(ScreenPixel(0, 0), kDotColour);
  EXPECT_EQ(ScreenPixel(745, 300), kDotColour);  // the right shadow strip
  Pump();
  ASSERT_NE(buttonTable[0].window, (HWND)NULL);
  RECT place;
  GetWindowRect(buttonTable[0].window, &place);
  EXPECT_EQ(place.left, 450);
  EXPECT_EQ(place.top, 538);
  EXPECT_EQ(GetLoadPages().m_lpDib, (BYTE*)NULL);  // no page before the colouring screen
}

TEST_F(ScreenStates, DismissingTheIntroOpensTheColouringScreenWithItsControls) {
  StartProgram();
  Pump();
  SendMessageA(window_, WM_COMMAND, ID_INTRO_OK, 0);
  EXPECT_EQ(screenState, SCREEN_INTRO_DONE);
  EXPECT_FALSE(IsWindowEnabled(window_));
  Pump();

  EXPECT_EQ(screenState, SCREEN_PAGE);
  EXPECT_TRUE(IsWindowEnabled(window_));
  EXPECT_EQ(currentCursor, editCursor);
  EXPECT_EQ(buttonTable[0].window, (HWND)NULL);
  for (int slot = 1; slot < BUTTON_COUNT; ++slot) EXPECT_NE(buttonTable[slot].window, (HWND)NULL);
  for (const ControlRecord& tab : tabTable) EXPECT_NE(tab.window, (HWND)NULL);
  for (const ControlRecord& swatch : swatchTable) EXPECT_NE(swatch.window, (HWND)NULL);
  EXPECT_EQ(GetLoadPages().m_bmp.bmiHeader.biWidth, 844);
  EXPECT_EQ(GetFocus(), window_);
}

TEST_F(ScreenStates, ACommandRunsWhateverItsNotificationCode) {
  StartProgram();
  OpenBook();
  // A double click on an owner-drawn button still turns the page.
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(ID_PAGE_DOWN, BN_DOUBLECLICKED), 0);
  EXPECT_EQ(PageCounter().GetPageNumber(), 1);
}

}  // namespace
