// The controls draw the face the owner-draw rule picks: pressed command buttons, the current or
// focused tab and swatch, and the swatches of the current tab.
#include "screen/controls.h"

#include "screen/selection.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/support/program_fixture.h"

namespace {

class Controls : public ProgramFixture {
 protected:
  // Pixels of the screen rectangle that differ from the bitmap resource's part at (sx, sy).
  int Differences(int x, int y, int width, int height, LPCSTR resource, int sx, int sy) {
    HBITMAP bitmap =
        (HBITMAP)LoadImageA(programInstance, resource, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
    HDC memory = CreateCompatibleDC(NULL);
    SelectObject(memory, bitmap);
    int differences = 0;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i)
        differences += ScreenPixel(x + i, y + j) != GetPixel(memory, sx + i, sy + j);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return differences;
  }
  int TabDifferences(int tab, bool selectedHalf) {
    return Differences(tabTable[tab].x, 9, 60, 65, MAKEINTRESOURCEA(91 + tab), 0,
                       selectedHalf ? 65 : 0);
  }
  int SwatchDifferences(int swatch, int resource, bool selectedHalf) {
    return Differences(swatchTable[swatch].x, swatchTable[swatch].y, 64, 64,
                       MAKEINTRESOURCEA(resource), selectedHalf ? 64 : 0, 0);
  }
};

TEST_F(Controls, AtStartTheSecondTabAndTheFirstSwatchAreSelected) {
  StartProgram();
  OpenBook();
  EXPECT_EQ(currentColour, 29);
  EXPECT_EQ(TabDifferences(1, true), 0);
  EXPECT_EQ(TabDifferences(0, false), 0);
  EXPECT_EQ(SwatchDifferences(0, 129, true), 0);
  EXPECT_EQ(SwatchDifferences(1, 130, false), 0);
  // The Down button is drawn over the title tile's last column.
  EXPECT_EQ(Differences(609, 705, 1, 40, "DownBtn", 0, 11), 0);
}

TEST_F(Controls, AFocusedTabShowsItsSelectedHalfOnlyWhileItHasTheFocus) {
  StartProgram();
  OpenBook();
  SetFocus(tabTable[3].window);
  Pump();
  EXPECT_EQ(TabDifferences(3, true), 0);
  SetFocus(window_);
  Pump();
  EXPECT_EQ(TabDifferences(3, false), 0);
}

TEST_F(Controls, ATabChangeRedrawsEverySwatchWithTheNewTabsColours) {
  StartProgram();
  OpenBook();
  SendMessageA(window_, WM_COMMAND, 2020, 0);  // swatch 12 of tab 2001: colour 41
  EXPECT_EQ(currentColour, 41);
  // A click on the tab; the next mouse move over the main window takes the focus back.
  SendMessageA(tabTable[3].window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(tabTable[3].window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SetFocus(window_);
  Pump();
  EXPECT_EQ(currentColour, 97);
  EXPECT_EQ(TabDifferences(3, true), 0);
  EXPECT_EQ(TabDifferences(1, false), 0);
  for (int swatch = 0; swatch < SWATCH_COUNT; ++swatch)
    EXPECT_EQ(SwatchDifferences(swatch, 101 + 3 * 28 + swatch, swatch == 12), 0) << swatch;
}

TEST_F(Controls, SelectionGivesEveryColourFromOneTo224) {
  StartProgram();
  OpenBook();
  const struct {
    int tab, swatch, colour;
  } cases[] = {{2000, 2008, 1}, {2007, 2035, 224}, {2001, 2035, 56}, {2003, 2020, 97}};
  for (const auto& selection : cases) {
    SendMessageA(window_, WM_COMMAND, selection.tab, 0);
    SendMessageA(window_, WM_COMMAND, selection.swatch, 0);
    EXPECT_EQ(currentColour, selection.colour);
    EXPECT_EQ(tabBase, (selection.tab - 2000) * 28);
  }
}

TEST_F(Controls, AHeldCommandButtonShowsItsPressedFaceAndReleasingOutsideRunsNothing) {
  StartProgram();
  OpenBook();
  const ControlRecord& down = buttonTable[6];  // next page
  SendMessageA(down.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  Pump();
  EXPECT_EQ(Differences(down.x, down.y, down.width, down.height, "DownBtnDn", 0, 0), 0);
  SendMessageA(down.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 10));
  SendMessageA(down.window, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
  Pump();
  EXPECT_EQ(Differences(down.x, down.y, down.width, down.height, "DownBtn", 0, 0), 0);
  EXPECT_EQ(PageCounter().GetPageNumber(), 0);

  SendMessageA(down.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(down.window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  Pump();
  EXPECT_EQ(PageCounter().GetPageNumber(), 1);
}

}  // namespace
