#include "shell/main_window.h"

#include "music/music_player.h"
#include "page/load_pages.h"
#include "screen/composition.h"
#include "screen/controls.h"
#include "screen/intro_screen.h"
#include "screen/selection.h"
#include "shell/base/diagnostics.h"
#include "shell/base/settings.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "shell/window_resources.h"

// A close that arrived while the window was disabled (during a fill, a clear, a dialog or the
// opening of the colouring screen) waits for the window to be enabled again; a session end
// does not wait (OnEndSession).
static int closePending = 0;

static void OpenColouringScreen(HWND window) {
  screenState = SCREEN_PAGE;
  LogMessage("WM_PAINT : pageCounter.GetPageNumber() %i", PageCounter().GetPageNumber());
  // Without a page there is nothing to colour: no controls are made and the program ends.
  if (!LoadFirstPage()) {
    EndWithoutPages(window);
    return;
  }
  PostMessageA(window, MSG_CREATE_BUTTONS, 0, 0);
  InvalidateRect(window, NULL, FALSE);
  currentCursor = editCursor;
  SetCursor(currentCursor);
}

static LRESULT OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (screenState == SCREEN_PAGE) ComposeScreen(window, dc, PageCounter().GetTitleIndex());
  if (screenState == SCREEN_INTRO_UNPAINTED) {
    screenState = SCREEN_INTRO;
    PostMessageA(window, MSG_CREATE_INTRO_BUTTON, 0, 0);
  }
  if (screenState != SCREEN_PAGE) {
    IntroScreen intro(dc);
  }
  EndPaint(window, &paint);
  if (screenState == SCREEN_INTRO_DONE) OpenColouringScreen(window);
  return 0;
}

// The music stops and the page shown is saved.
static void KeepTheWork() {
  musicPlayer.StopMusic();
  if (screenState == SCREEN_PAGE) SaveShownPage();
}

// Every road that closes the window keeps the child's work, as the Quit command does. With
// quit=parent only the parent's keys close the window (a session's end saves the page without
// closing it: OnEndSession).
static LRESULT OnClose(HWND window) {
  if (settings.quitByParent && !parentQuitting) return 0;
  if (!IsWindowEnabled(window)) {
    closePending = 1;
    return 0;
  }
  KeepTheWork();
  DestroyWindow(window);
  return 0;
}

// The session ends (Windows: logoff or shutdown; Linux: SIGTERM, SIGHUP, SIGINT or the display's
// connection lost) and the process may end as soon as this returns: the page is saved at once,
// whatever runs. A fill or a clear is first taken to its end without frames, so the page is whole;
// the About box and the print dialog are left as they are.
static LRESULT OnQueryEndSession() { return TRUE; }

static LRESULT OnEndSession(WPARAM ending) {
  if (!ending) return 0;
  GetLoadPages().FinishPageWork();
  KeepTheWork();
  return 0;
}

// With grab=on the keyboard and the pointer stay with the window while the program is in front.
static void KeepInput(HWND window, BOOL active) {
  if (!settings.grab) return;
  RECT bounds;
  GetWindowRect(window, &bounds);
  ClipCursor(active ? &bounds : NULL);
}

static LRESULT OnTimer(HWND window) {
  if (closePending && IsWindowEnabled(window)) {
    closePending = 0;
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  return 0;
}

static LRESULT OnWindowCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int identifier = LOWORD(wParam);
  if (identifier >= ID_TAB_FIRST && identifier <= ID_TAB_LAST) return OnTabCommand(identifier);
  if (identifier >= ID_SWATCH_FIRST && identifier <= ID_SWATCH_LAST)
    return OnSwatchCommand(identifier);
  switch (identifier) {
    case ID_QUIT:
    case ID_PRINT:
    case ID_CLEAR:
    case ID_INFO:
    case ID_PAGE_UP:
    case ID_PAGE_DOWN:
    case ID_INTRO_OK:
      return OnCommand(window, identifier);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_DESTROY:
      return OnDestroy(window);
    case WM_SETFOCUS:
      SetCursor(currentCursor);
      return 0;
    case WM_KILLFOCUS:
      return 0;
    case WM_PAINT:
      return OnPaint(window);
    case WM_CLOSE:
      return OnClose(window);
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ENDSESSION:
      return OnEndSession(wParam);
    case WM_ACTIVATEAPP:
      if (wParam) KeepBackdropBehind(window);
      musicPlayer.OnActivateApp((BOOL)wParam);
      KeepInput(window, (BOOL)wParam);
      return 0;
    case WM_SETCURSOR:
      SetCursor(currentCursor);
      SetFocus(window);
      return 0;
    case WM_DRAWITEM:
      return DrawControl((const DRAWITEMSTRUCT*)lParam);
    case WM_KEYDOWN:
      return OnKeyDown(window, wParam);
    case WM_CHAR:
      return OnChar(window, wParam);
    case WM_COMMAND:
      return OnWindowCommand(window, message, wParam, lParam);
    case WM_TIMER:
      return OnTimer(window);
    case WM_MOUSEMOVE:
      if (GetFocus() != window) SetFocus(window);
      return OnMouseMove(window, lParam);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(window, lParam);
    case MSG_CREATE_BUTTONS:
      CreateButtons(window);
      return 0;
    case MSG_CREATE_INTRO_BUTTON:
      CreateIntroButton(window);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
