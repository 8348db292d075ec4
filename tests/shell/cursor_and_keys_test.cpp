// The cursor follows the page area, and the keys press their buttons and post their commands
// only in the screen where they apply.
#include "screen/controls.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/support/program_fixture.h"

namespace {

using CursorAndKeys = ProgramFixture;

TEST_F(CursorAndKeys, TheEditCursorShowsExactlyOverThePage) {
  StartProgram();
  Pump();
  SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(400, 400));
  EXPECT_EQ(currentCursor, arrowCursor);  // the intro leaves the cursor alone

  OpenBook();
  const struct {
    int x, y;
    bool edit;
  } points[] = {{90, 90, true},    {933, 677, true},  {89, 200, false},
                {934, 400, false}, {400, 678, false}, {400, 89, false}};
  for (const auto& point : points) {
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(currentCursor, point.edit ? editCursor : arrowCursor) << point.x << ", " << point.y;
    EXPECT_EQ(lastMousePos.x, point.x);
    EXPECT_EQ(lastMousePos.y, point.y);
  }
}

TEST_F(CursorAndKeys, LettersOnTheIntroDoNothingAndEnterDismissesIt) {
  StartProgram();
  Pump();
  SendMessageA(window_, WM_CHAR, 'q', 0);
  Pump();
  EXPECT_TRUE(IsWindow(window_));
  SendMessageA(window_, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(screenState, SCREEN_PAGE);
  // On the colouring screen Enter and Space do nothing.
  SendMessageA(window_, WM_KEYDOWN, VK_SPACE, 0);
  Pump();
  EXPECT_EQ(screenState, SCREEN_PAGE);
}

TEST_F(CursorAndKeys, PagingKeysTurnPages) {
  StartProgram();
  OpenBook();
  const struct {
    WPARAM key;
    int expectedRow;
  } keys[] = {{VK_NEXT, 1}, {VK_DOWN, 2}, {VK_PRIOR, 1}, {VK_UP, 0}, {VK_UP, 49}};
  for (const auto& key : keys) {
    SendMessageA(window_, WM_KEYDOWN, key.key, 0);
    Pump();
    EXPECT_EQ(PageCounter().GetPageNumber(), key.expectedRow) << key.key;
  }
}

}  // namespace
