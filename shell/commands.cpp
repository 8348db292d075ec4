#include "shell/commands.h"

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "print/printer.h"
#include "screen/controls.h"
#include "screen/picture_dialogs.h"
#include "screen/selection.h"
#include "shell/base/settings.h"
#include "shell/page_table.h"
#include "shell/pictures.h"
#include "shell/program_state.h"

#define BUTTON_PAUSE 125

#define PARENT_QUIT_INTERVAL 2000
static DWORD parentKeyTime = 0;
static int parentKeyPressed = 0;

void PressButton(HWND button) {
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  Sleep(BUTTON_PAUSE);
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
}

static void PostCommand(HWND window, int identifier) {
  PostMessageA(window, WM_COMMAND, identifier, 0);
}

static void ShowWaitCursor() {
  currentCursor = waitCursor;
  SetCursor(currentCursor);
}

// A synthetic mouse move at the cursor's position, so that OnMouseMove picks the cursor again.
static void ChooseCursorAgain(HWND window) {
  GetCursorPos(&lastMousePos);
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(lastMousePos.x, lastMousePos.y));
}

// A fill or a clear runs with the wait cursor and the main window disabled and held...
static void BeginPageWork(HWND window) {
  ShowWaitCursor();
  EnableWindow(window, FALSE);
}

// ... and, once the hold is let go, gives the window back with the input that came meanwhile
// discarded.
static void EndPageWork(HWND window) {
  EnableWindow(window, TRUE);
  FlushInput(window);
}

int OnClear(HWND window) {
  LoadPages& page = GetLoadPages();
  if (page.IsCleared()) return 0;
  BeginPageWork(window);
  {
    MainWindowHold hold;
    page.ClearPicDib(window);
  }
  EndPageWork(window);
  ChooseCursorAgain(window);
  SetFocus(window);
  return 0;
}

int OnLButtonDown(HWND window, LPARAM lParam) {
  int x = (int)LOWORD(lParam) - PAGE_LEFT;
  int y = (int)HIWORD(lParam) - PAGE_TOP;
  LoadPages& page = GetLoadPages();
  if (!page.IsPointOnDIBFillLocation(x, y, currentColour)) return 0;
  BeginPageWork(window);
  {
    MainWindowHold hold;
    page.FillPicDib(window, x, y, currentColour);
  }
  EndPageWork(window);
  ChooseCursorAgain(window);
  SetFocus(window);
  return 0;
}

LRESULT OnCommand(HWND window, int identifier) {
  switch (identifier) {
    case ID_QUIT:
      if (settings.quitByParent) return 0;
      // The close road stops the music and saves the page (OnClose).
      PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case ID_PRINT: {
      if (!settings.print) return 0;
      // Constructing the printer runs the whole job, print dialog included.
      {
        MainWindowHold hold;
        CPrinter printer(window, PRINT_DOCUMENT_NAME);
        if (printer.SavePictureChosen()) SaveShownPicture(window);
      }
      SetFocus(window);
      return 1;
    }
    case ID_CLEAR:
      return OnClear(window);
    case ID_INFO: {
      {
        MainWindowHold hold;
        RunPictureDialog(window, ABOUT_DIALOG, AboutDialogProc, 0);
      }
      SetFocus(window);
      return 1;
    }
    case ID_PAGE_UP:
      return OnPreviousPage(window);
    case ID_PAGE_DOWN:
      return OnNextPage(window);
    case ID_INTRO_OK:
      return OnIntroOK(window);
  }
  return 0;
}

int OnChar(HWND window, WPARAM character) {
  if (screenState == SCREEN_PAGE) {
    int identifier = 0;
    switch (character) {
      case 'Q':
      case 'q':
        if (!settings.quitByParent) identifier = ID_QUIT;
        break;
      case 'P':
      case 'p':
        if (settings.print) identifier = ID_PRINT;
        break;
      case 'C':
      case 'c':
        identifier = ID_CLEAR;
        break;
      case 'I':
      case 'i':
        identifier = ID_INFO;
        break;
    }
    if (identifier != 0) {
      PressButton(CommandButton(identifier));
      if (identifier == ID_QUIT) Sleep(BUTTON_PAUSE);
      PostCommand(window, identifier);
    }
  }
  SetFocus(window);
  return 0;
}

// Ctrl+Shift+Q: the second press within two seconds of the first closes the program, also when
// only the parent may quit.
static void OnParentQuitKey(HWND window) {
  const DWORD now = GetTickCount();
  if (parentKeyPressed && now - parentKeyTime <= PARENT_QUIT_INTERVAL) {
    parentQuitting = 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  parentKeyPressed = 1;
  parentKeyTime = now;
}

int OnKeyDown(HWND window, WPARAM virtualKey) {
  if (virtualKey == 'Q' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0) {
    OnParentQuitKey(window);
    return 0;
  }
  int identifier = 0;
  if (screenState != SCREEN_PAGE) {
    if (virtualKey == VK_RETURN || virtualKey == VK_SPACE) identifier = ID_INTRO_OK;
  } else if (virtualKey == VK_PRIOR || virtualKey == VK_UP) {
    identifier = ID_PAGE_UP;
  } else if (virtualKey == VK_NEXT || virtualKey == VK_DOWN) {
    identifier = ID_PAGE_DOWN;
  }
  if (identifier != 0) {
    PressButton(CommandButton(identifier));
    PostCommand(window, identifier);
  }
  return 0;
}

int OnMouseMove(HWND, LPARAM lParam) {
  if (screenState != SCREEN_PAGE) return 0;
  lastMousePos.x = LOWORD(lParam);
  lastMousePos.y = HIWORD(lParam);
  bool onPage = lastMousePos.x >= PAGE_LEFT && lastMousePos.x < PAGE_RIGHT &&
                lastMousePos.y >= PAGE_TOP && lastMousePos.y < PAGE_BOTTOM;
  currentCursor = onPage ? editCursor : arrowCursor;
  SetCursor(currentCursor);
  return 0;
}
