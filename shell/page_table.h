// The book of pages: the page table, the page cursor and the page turns.
#pragma once

#include "platform/winapi.h"

#define PAGE_COUNT 50

struct PageRow {
  int pageNumber;        // 1..50, also the index of the page's tile in the title strip
  const char* fileName;  // ".\SaveQL02\pNNNN.QL2"
};

extern const PageRow pageTable[PAGE_COUNT];
extern DWORD printerData;

class PageCursorBase {
 public:
  virtual ~PageCursorBase() {}
};

// Which row of the page table is shown. The position is shared by the whole class.
class PageCursor : public PageCursorBase {
 public:
  virtual ~PageCursor() {}
  int GetPageNumber() const { return m_nRow; }
  int GetTitleIndex() const { return pageTable[m_nRow].pageNumber; }
  int NextPage();
  int PreviousPage();

 private:
  static int m_nRow;
};

// The page cursor, created on first use.
PageCursor& PageCounter();

// Loads the page of the current row or, going forward, of the first later row that loads.
// Returns 0 when no row of the table loads.
int LoadFirstPage();
// Writes the page shown back to its file.
int SaveShownPage();

// Deletes the temporary files that writes of the book's files left when they were cut short.
void RemoveStaleTemporaryFiles();

int OnNextPage(HWND window);
int OnPreviousPage(HWND window);
int OnIntroOK(HWND window);

// The text that says no page can be used: string 9 as its first line, then the folder the pages
// were looked for in (the current folder) and that the installer's shortcut starts the program in
// the book.
void MissingPagesText(char* text, size_t size);

// Tells the child that no page can be used, then ends the program without saving anything.
void EndWithoutPages(HWND window);
