// Page turns save the page left, pass over pages that do not load, wrap around the book, and
// draw the new page and its title.
#include <filesystem>

#include "page/load_pages.h"
#include "screen/controls.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

class PageTurns : public ProgramFixture {
 protected:
  void Turn(int command) {
    SendMessageA(window_, WM_COMMAND, command, 0);
    Pump();
  }
  int ShownPage() { return PageCounter().GetPageNumber() + 1; }
  void Remove(int page) { fs::remove(PagePath(page)); }
};

struct TurnCase {
  const char* name;
  int from;
  int missing;  // a page whose file is gone, or 0
  int command;
  int expected;
};

TEST_F(PageTurns, StepOverMissingPagesAndWrapAroundTheBook) {
  const TurnCase cases[] = {
      {"previous from page 1 shows page 50", 1, 0, ID_PAGE_UP, 50},
      {"next from page 50 shows page 1", 50, 0, ID_PAGE_DOWN, 1},
      {"next from page 6 passes over a missing page 7", 6, 7, ID_PAGE_DOWN, 8},
      {"previous from page 8 passes back over it", 8, 7, ID_PAGE_UP, 6},
  };
  StartProgram();
  OpenBook();
  for (const TurnCase& turn : cases) {
    SCOPED_TRACE(turn.name);
    while (ShownPage() != turn.from) PageCounter().NextPage();
    ASSERT_EQ(GetLoadPages().LoadCOL(pageTable[turn.from - 1].fileName), 1);
    if (turn.missing != 0) Remove(turn.missing);
    Turn(turn.command);
    EXPECT_EQ(ShownPage(), turn.expected);
    if (turn.missing != 0) fs::copy_file(PristinePage(turn.missing), PagePath(turn.missing));
  }
}

TEST_F(PageTurns, WithEveryOtherPageMissingATurnComesBackToThePageLeft) {
  for (int page = 2; page <= PAGE_COUNT; ++page) Remove(page);
  StartProgram();
  OpenBook();
  Turn(ID_PAGE_DOWN);
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_EQ(fs::file_size(PagePath(1)), 497350u);
}

TEST_F(PageTurns, ThePageLeftIsSavedEvenIfNothingWasColoured) {
  StartProgram();
  OpenBook();
  EXPECT_LT(fs::file_size(PagePath(1)), 497350u);  // delivered as 1-bit line art
  Turn(ID_PAGE_DOWN);
  EXPECT_EQ(fs::file_size(PagePath(1)), 497350u);
  EXPECT_EQ(ShownPage(), 2);
}

TEST_F(PageTurns, TheNewPageAndItsTitleTileAreDrawn) {
  StartProgram();
  OpenBook();
  Turn(ID_PAGE_DOWN);
  Turn(ID_PAGE_DOWN);  // page 3

  HBITMAP titles =
      (HBITMAP)LoadImageA(programInstance, "Titles", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  HDC tiles = CreateCompatibleDC(NULL);
  SelectObject(tiles, titles);
  int differences = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 195; ++x)  // the Down button covers the tile's last column
      differences += ScreenPixel(414 + x, 705 + y) != GetPixel(tiles, x, 120 + y);
  EXPECT_EQ(differences, 0);
  DeleteDC(tiles);
  DeleteObject(titles);

  // The page's own pixels: its outline black, its paper light grey.
  LoadPages& page = GetLoadPages();
  int width = page.m_bmp.bmiHeader.biWidth, height = page.m_bmp.bmiHeader.biHeight;
  differences = 0;
  for (int y = 0; y < height; y += 7) {
    for (int x = 0; x < width; x += 7) {
      BYTE index = page.m_lpDib[(height - 1 - y) * width + x];
      COLORREF expected = index == 0 ? RGB(0, 0, 0) : RGB(0xEF, 0xEF, 0xEF);
      differences += ScreenPixel(90 + x, 90 + y) != expected;
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
