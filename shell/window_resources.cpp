/*
 * Sets up the display for the main window and gives it back at the end. DirectDraw changes the
 * mode or, in windowed use, leaves it alone; if full screen fails, the window can be centred over
 * a black backdrop instead. The directDraw and backdrop pointers are NULL whenever nothing is
 * held, and later calls test them, so the teardown fits whichever set-up succeeded.
 */
#include "shell/window_resources.h"

#include <cstring>

#include "page/load_pages.h"
#include "screen/controls.h"
#include "screen/screen_layout.h"
#include "shell/base/diagnostics.h"
#include "shell/program_state.h"

static LPDIRECTDRAW directDraw = NULL;
// Black over the rest of a screen whose mode could not be set, below the main window.
static HWND backdrop = NULL;

#define BACKDROP_CLASS_NAME "QUILLWIN02Backdrop"

// Needs a live directDraw. Clearing the pointer makes RestoreScreenMode skip an object already
// released, and the constant false lets callers return the failure in one step.
static bool DropDirectDraw(const char* failedStep) {
  LogMessage("%s", failedStep);
  directDraw->Release();
  directDraw = NULL;
  return false;
}

static bool CreateDirectDraw() {
  if (DirectDrawCreate(NULL, &directDraw, NULL) == DD_OK) return true;
  LogMessage("DirectDrawCreateEx");
  directDraw = NULL;
  return false;
}

bool SetFullScreenMode(HWND window) {
  if (!CreateDirectDraw()) return false;
  if (directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK)
    return DropDirectDraw("SetCooperativeLevel");
  if (directDraw->SetDisplayMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32) != DD_OK)
    return DropDirectDraw("SetDisplayMode");
  return true;
}

void CentreOnBlack(HINSTANCE instance, HWND window) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A screen no larger than the window in either direction leaves nothing to cover, so backdrop
  // stays NULL.
  if (screenWidth <= SCREEN_WIDTH && screenHeight <= SCREEN_HEIGHT) return;
  // Half of the spare width goes on each side: a screen 400 pixels wider than the window gives
  // 200. A screen that is not wider gives 0 rather than a negative offset.
  const int left = screenWidth > SCREEN_WIDTH ? (screenWidth - SCREEN_WIDTH) / 2 : 0;
  const int top = screenHeight > SCREEN_HEIGHT ? (screenHeight - SCREEN_HEIGHT) / 2 : 0;
  MoveWindow(window, left, top, SCREEN_WIDTH, SCREEN_HEIGHT, FALSE);

  // Disabled and never activated, it takes no input and has no taskbar button.
  WNDCLASSEXA backdropClass;
  memset(&backdropClass, 0, sizeof(backdropClass));
  backdropClass.cbSize = sizeof(backdropClass);
  backdropClass.lpfnWndProc = DefWindowProcA;
  backdropClass.hInstance = instance;
  backdropClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  backdropClass.lpszClassName = BACKDROP_CLASS_NAME;
  RegisterClassExA(&backdropClass);
  backdrop = CreateWindowExA(WS_EX_NOACTIVATE, BACKDROP_CLASS_NAME, "", WS_POPUP | WS_DISABLED, 0,
                             0, screenWidth, screenHeight, NULL, NULL, instance, NULL);
  // Shown while the main window is still hidden; CreateMainWindow shows that one afterwards.
  if (backdrop != NULL) ShowWindow(backdrop, SW_SHOWNOACTIVATE);
}

void KeepBackdropBehind(HWND window) {
  if (backdrop == NULL) return;
  // Both to the top, the window last: Wine does not restack a window put after another one.
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(backdrop, HWND_TOP, 0, 0, 0, 0, keep);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keep);
}

// The display keeps its mode and the screen shows in a window.
bool SetWindowedMode(HWND window) {
  if (!CreateDirectDraw()) return false;
  if (directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK)
    return DropDirectDraw("SetCooperativeLevel");
  return true;
}

void RestoreScreenMode() {
  // Nothing is held when DirectDraw failed or was already given back, so a second call does
  // nothing.
  if (directDraw == NULL) return;
  directDraw->RestoreDisplayMode();
  directDraw->Release();
  directDraw = NULL;
}

int OnCreate(HWND) {
  GetLoadPages().InitPalette();
  arrowCursor = LoadCursorA(NULL, IDC_ARROW);
  editCursor = LoadCursorA(programInstance, "EditCursor");
  waitCursor = LoadCursorA(NULL, IDC_WAIT);
  currentCursor = arrowCursor;
  // The stock brush and the predefined arrow and wait cursors belong to the system, so OnDestroy
  // does not free them.
  hollowBrush = (HBRUSH)GetStockObject(NULL_BRUSH);
  return 0;
}

int OnDestroy(HWND window) {
  DestroyCursor(editCursor);
  KillTimer(window, MAIN_TIMER_ID);
  DeleteControlBitmaps();
  RestoreScreenMode();
  // The backdrop has no owner window, so it would not be destroyed along with the main window.
  if (backdrop != NULL) DestroyWindow(backdrop);
  backdrop = NULL;
  // Ends the loop in WinMain, where this 0 becomes the exit code.
  PostQuitMessage(0);
  return 0;
}
