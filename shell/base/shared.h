// What every folder of the program shares: the string and command identifiers, the resources that
// live for the whole run, the text loader, the input flush and the hold on the main window (the
// screen's layout is screen/screen_layout.h, the page's place page/page_geometry.h). It, the log
// (diagnostics.h), the settings, the sounds (sound_effects.h) and whole-file writes are the floor,
// under every other folder of the program.
#pragma once

#include "platform/winapi.h"

// String table rows.
#define IDS_STARTUP_CAPTION 1
#define IDS_TIMER_FAILED 2
#define IDS_PROGRAM_NAME 5
#define IDS_PAGES_UNUSABLE 9
#define IDS_PAGES_LOOKED_IN 10
#define IDS_PAGES_SHORTCUT 11
#define IDS_BOOK_REFUSED 12
#define IDS_BOOK_NAME_REFUSED 13
#define IDS_BOOK_FOLDER_REFUSED 14
#define IDS_PICTURE_NOT_WRITTEN 15
#define IDS_PICTURE_PAGE_UNREAD 16
#define IDS_SAVE_AS_PICTURE 17
#define IDS_PICTURE_FILTER 18
#define IDS_PICTURE_SAVE_TITLE 19
// The title of page n (1..50) is string IDS_PAGE_TITLE_BASE + n.
#define IDS_PAGE_TITLE_BASE 100

// Command identifiers of the buttons.
#define ID_QUIT 1001
#define ID_PRINT 1002
#define ID_CLEAR 1003
#define ID_INFO 1005
#define ID_PAGE_UP 1006
#define ID_PAGE_DOWN 1007
#define ID_INTRO_OK 1008

extern HINSTANCE programInstance;

extern HCURSOR currentCursor;
extern HCURSOR arrowCursor;
extern HCURSOR editCursor;
extern HCURSOR waitCursor;
extern HBRUSH hollowBrush;

extern HBITMAP topBottomBorder;
extern HBITMAP leftRightBorder;
extern HBITMAP titleStrip;

extern POINT lastMousePos;

// The text of string `id` in one of two buffers, so that a text and a caption can be held at once.
const char* LoadText(UINT id, int slot);

// Discards the keyboard and then the mouse messages queued for the window (its controls' stay).
void FlushInput(HWND window);

// Non-zero while a fill, a clear or a modal dialog runs with the main window disabled: a
// composition of the screen in the meantime leaves the window disabled and the focus where it is.
extern int mainWindowHeld;

// Holds the main window for as long as it lives.
class MainWindowHold {
 public:
  MainWindowHold() { ++mainWindowHeld; }
  ~MainWindowHold() { --mainWindowHeld; }
  MainWindowHold(const MainWindowHold&) = delete;
  MainWindowHold& operator=(const MainWindowHold&) = delete;
};
