#include "shell/page_table.h"

#include <cstdio>
#include <cstring>

#include "page/load_pages.h"
#include "screen/composition.h"
#include "shell/base/whole_file.h"
#include "shell/program_state.h"

#define PRINTER_DATA_FILE "printer.dta"

// One row a line.
// clang-format off
const PageRow pageTable[PAGE_COUNT] = {
    {1, ".\\SaveQL02\\p0001.QL2"},
    {2, ".\\SaveQL02\\p0002.QL2"},
    {3, ".\\SaveQL02\\p0003.QL2"},
    {4, ".\\SaveQL02\\p0004.QL2"},
    {5, ".\\SaveQL02\\p0005.QL2"},
    {6, ".\\SaveQL02\\p0006.QL2"},
    {7, ".\\SaveQL02\\p0007.QL2"},
    {8, ".\\SaveQL02\\p0008.QL2"},
    {9, ".\\SaveQL02\\p0009.QL2"},
    {10, ".\\SaveQL02\\p0010.QL2"},
    {11, ".\\SaveQL02\\p0011.QL2"},
    {12, ".\\SaveQL02\\p0012.QL2"},
    {13, ".\\SaveQL02\\p0013.QL2"},
    {14, ".\\SaveQL02\\p0014.QL2"},
    {15, ".\\SaveQL02\\p0015.QL2"},
    {16, ".\\SaveQL02\\p0016.QL2"},
    {17, ".\\SaveQL02\\p0017.QL2"},
    {18, ".\\SaveQL02\\p0018.QL2"},
    {19, ".\\SaveQL02\\p0019.QL2"},
    {20, ".\\SaveQL02\\p0020.QL2"},
    {21, ".\\SaveQL02\\p0021.QL2"},
    {22, ".\\SaveQL02\\p0022.QL2"},
    {23, ".\\SaveQL02\\p0023.QL2"},
    {24, ".\\SaveQL02\\p0024.QL2"},
    {25, ".\\SaveQL02\\p0025.QL2"},
    {26, ".\\SaveQL02\\p0026.QL2"},
    {27, ".\\SaveQL02\\p0027.QL2"},
    {28, ".\\SaveQL02\\p0028.QL2"},
    {29, ".\\SaveQL02\\p0029.QL2"},
    {30, ".\\SaveQL02\\p0030.QL2"},
    {31, ".\\SaveQL02\\p0031.QL2"},
    {32, ".\\SaveQL02\\p0032.QL2"},
    {33, ".\\SaveQL02\\p0033.QL2"},
    {34, ".\\SaveQL02\\p0034.QL2"},
    {35, ".\\SaveQL02\\p0035.QL2"},
    {36, ".\\SaveQL02\\p0036.QL2"},
    {37, ".\\SaveQL02\\p0037.QL2"},
    {38, ".\\SaveQL02\\p0038.QL2"},
    {39, ".\\SaveQL02\\p0039.QL2"},
    {40, ".\\SaveQL02\\p0040.QL2"},
    {41, ".\\SaveQL02\\p0041.QL2"},
    {42, ".\\SaveQL02\\p0042.QL2"},
    {43, ".\\SaveQL02\\p0043.QL2"},
    {44, ".\\SaveQL02\\p0044.QL2"},
    {45, ".\\SaveQL02\\p0045.QL2"},
    {46, ".\\SaveQL02\\p0046.QL2"},
    {47, ".\\SaveQL02\\p0047.QL2"},
    {48, ".\\SaveQL02\\p0048.QL2"},
    {49, ".\\SaveQL02\\p0049.QL2"},
    {50, ".\\SaveQL02\\p0050.QL2"},
};
// clang-format on

DWORD printerData = 0;

int PageCursor::m_nRow = 0;

int PageCursor::NextPage() {
  m_nRow = m_nRow + 1 == PAGE_COUNT ? 0 : m_nRow + 1;
  return m_nRow;
}

int PageCursor::PreviousPage() {
  m_nRow = m_nRow == 0 ? PAGE_COUNT - 1 : m_nRow - 1;
  return m_nRow;
}

PageCursor& PageCounter() {
  static PageCursor pageCounter;
  return pageCounter;
}

static int LoadCurrentPage() {
  return GetLoadPages().LoadCOL(pageTable[PageCounter().GetPageNumber()].fileName);
}

// Steps the cursor with `step` until a page loads, trying at most `tries` rows.
static int StepUntilLoaded(int (PageCursor::*step)(), int tries) {
  for (int tried = 0; tried < tries; ++tried) {
    (PageCounter().*step)();
    if (LoadCurrentPage()) return 1;
  }
  return 0;
}

int LoadFirstPage() {
  return LoadCurrentPage() || StepUntilLoaded(&PageCursor::NextPage, PAGE_COUNT - 1);
}

void MissingPagesText(char* text, size_t size) {
  // The folder's name in the ANSI code page, which the manifest makes UTF-8 on Windows.
  char folder[1024];
  const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) strcpy(folder, "?");
  char unusable[512];
  strcpy(unusable, LoadText(IDS_PAGES_UNUSABLE, 0));
  char lookedIn[512];
  strcpy(lookedIn, LoadText(IDS_PAGES_LOOKED_IN, 0));
  snprintf(text, size, "%s\n\n%s\n%s\n\n%s", unusable, lookedIn, folder,
           LoadText(IDS_PAGES_SHORTCUT, 0));
}

void EndWithoutPages(HWND window) {
  char text[2048];
  MissingPagesText(text, sizeof text);
  MessageBoxA(window, text, LoadText(IDS_PROGRAM_NAME, 1), MB_OK | MB_ICONEXCLAMATION);
  DestroyWindow(window);
}

int SaveShownPage() {
  return GetLoadPages().SaveBMP(pageTable[PageCounter().GetPageNumber()].fileName);
}

static int TurnPage(HWND window, int (PageCursor::*step)()) {
  LoadPages& page = GetLoadPages();
  SaveShownPage();
  // The row that was left comes last: every row is tried once.
  if (!StepUntilLoaded(step, PAGE_COUNT)) {
    EndWithoutPages(window);
    return 0;
  }
  page.ShowPicDib(window);

  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, titleStrip);
  DrawPageTitle(dc, memory, PageCounter().GetTitleIndex());
  DeleteDC(memory);
  ReleaseDC(window, dc);

  SetFocus(window);
  return 0;
}

void RemoveStaleTemporaryFiles() {
  for (int row = 0; row < PAGE_COUNT; ++row) RemoveTemporaryFile(pageTable[row].fileName);
  RemoveTemporaryFile(PRINTER_DATA_FILE);
}

int OnNextPage(HWND window) { return TurnPage(window, &PageCursor::NextPage); }

int OnPreviousPage(HWND window) { return TurnPage(window, &PageCursor::PreviousPage); }

int OnIntroOK(HWND window) {
  // The colouring screen is never left: a late command cannot reopen it over the child's work.
  if (screenState == SCREEN_PAGE) return 0;

  printerData = 0;
  HFILE file = _lopen(PRINTER_DATA_FILE, OF_READWRITE | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) {
    // Made whole or not at all, as pages are saved.
    const FileBlock zero = {&printerData, sizeof(printerData)};
    if (WriteWholeFile("OnIntroOK", PRINTER_DATA_FILE, &zero, 1))
      file = _lopen(PRINTER_DATA_FILE, OF_READWRITE | OF_SHARE_DENY_WRITE);
  }
  if (file != HFILE_ERROR) {
    _llseek(file, 0, 0);
    _lread(file, &printerData, sizeof(printerData));
    _lclose(file);
  }

  EnableWindow(window, FALSE);
  screenState = SCREEN_INTRO_DONE;
  InvalidateRect(window, NULL, FALSE);
  return 0;
}
