#include "shell/startup.h"

#include <cstdlib>
#include <cstring>

#include "music/music_player.h"
#include "page/load_pages.h"
#include "screen/controls.h"
#include "shell/book.h"
#include "shell/diagnostics.h"
#include "shell/main_window.h"
#include "shell/page_table.h"
#include "shell/pictures.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"

#define LOCK_NAME_SUFFIX "-5e2d7c41-93a0-4b6f-8c15-2f7e90d3a6b8"

// Written once the main window exists; a later copy reads it to bring this copy's window forward.
HWND sharedMainWindow SHARED_SECTION_VARIABLE = 0;

static InstanceGuard instanceGuard;
static LPDIRECTDRAW directDraw = NULL;
// Black over the rest of a screen whose mode could not be set, below the main window.
static HWND backdrop = NULL;

#define BACKDROP_CLASS_NAME "QUILLWIN02Backdrop"

InstanceGuard::~InstanceGuard() {
  if (m_hMutex != NULL) CloseHandle(m_hMutex);
}

bool InstanceGuard::Acquire(const char* lockName) {
  m_hMutex = CreateMutexA(NULL, TRUE, lockName);
  m_dwLockError = GetLastError();
  bool existed = m_hMutex != NULL && m_dwLockError == ERROR_ALREADY_EXISTS;
  // Ownership is not kept: the open handle alone keeps the name alive until the process ends.
  if (m_hMutex != NULL) ReleaseMutex(m_hMutex);
  if (!existed) return true;

  // The running copy is brought forward, its dialog if one is open, but not enabled: during a
  // fill, a clear or a dialog it enables itself when that ends.
  HWND running = sharedMainWindow;
  if (running != NULL) {
    if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(running));
  }
  return false;
}

void InstanceGuard::LogLockFailure() {
  if (m_hMutex != NULL) return;
  LogMessage("InstanceGuard::Acquire : CreateMutexA failed, running as the only copy");
  SetLastError(m_dwLockError);
  LogLastError();
}

static bool LogRequested() {
  const char* setting = getenv("QUILLO_LOG");
  return setting != NULL && strcmp(setting, "1") == 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  programInstance = instance;
  ReadSettings(commandLine);
  // The pictures are written beside a running copy, with no window of their own.
  if (settings.exportPictures) {
    const std::string folder = FolderFromHere(settings.exportFolder);
    if (!OpenNamedBook()) return 1;
    if (LogRequested()) StartLog();
    LogSettings();
    return ExportPictures(folder.c_str()) ? 0 : 1;
  }

  char lockName[64];
  strcpy(lockName, MAIN_CLASS_NAME);
  strcat(lockName, "S");
  strcat(lockName, LOCK_NAME_SUFFIX);
  if (!instanceGuard.Acquire(lockName)) return 0;

  if (!OpenNamedBook()) return 1;
  if (LogRequested()) StartLog();
  LogSettings();
  instanceGuard.LogLockFailure();
  RemoveStaleTemporaryFiles();

  RegisterMainClass(instance);
  HWND window = CreateMainWindow(instance, showCommand);
  if (window == NULL) return 0;

  if (settings.music) {
    musicPlayer.Start(songList);
    musicPlayer.MarkStarted();
  }

  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return (int)message.wParam;
}

void RegisterMainClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass;
  memset(&windowClass, 0, sizeof(windowClass));
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_BYTEALIGNCLIENT;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, "QLOIcon");
  windowClass.lpszClassName = MAIN_CLASS_NAME;
  RegisterClassExA(&windowClass);
}

static HBITMAP LoadRunLongBitmap(HINSTANCE instance, const char* name) {
  return (HBITMAP)LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand) {
  HWND window = CreateWindowExA(0, MAIN_CLASS_NAME, MAIN_WINDOW_TITLE, WS_POPUP, 0, 0, SCREEN_WIDTH,
                                SCREEN_HEIGHT, NULL, NULL, instance, NULL);
  if (window == NULL) return NULL;
  sharedMainWindow = window;

  if (settings.window) {
    SetWindowedMode(window);
  } else if (!SetFullScreenMode(window)) {
    CentreOnBlack(instance, window);
  }

  topBottomBorder = LoadRunLongBitmap(instance, "TopBottomBorder");
  leftRightBorder = LoadRunLongBitmap(instance, "LeftRightBorder");
  titleStrip = LoadRunLongBitmap(instance, "Titles");
  LoadWaves(instance);

  if (!SetTimer(window, MAIN_TIMER_ID, MAIN_TIMER_PERIOD, NULL)) {
    MessageBoxA(window, LoadText(IDS_TIMER_FAILED, 0), LoadText(IDS_STARTUP_CAPTION, 1),
                MB_ICONEXCLAMATION);
    OnDestroy(window);
    return NULL;
  }

  ShowWindow(window, showCommand);
  // The intro shows at once, before the music's device takes its time to open.
  UpdateWindow(window);
  return window;
}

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
  if (screenWidth <= SCREEN_WIDTH && screenHeight <= SCREEN_HEIGHT) return;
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
  if (backdrop != NULL) ShowWindow(backdrop, SW_SHOWNOACTIVATE);
}

void KeepBackdropBehind(HWND window) {
  if (backdrop == NULL) return;
#ifdef _WIN32
  // Both to the top, the window last: Wine does not restack a window put after another one.
  // The Linux layer's screen is the window's size: it never makes a backdrop.
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(backdrop, HWND_TOP, 0, 0, 0, 0, keep);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keep);
#else
  (void)window;
#endif
}

// The display keeps its mode and the screen shows in a window.
bool SetWindowedMode(HWND window) {
  if (!CreateDirectDraw()) return false;
  if (directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK)
    return DropDirectDraw("SetCooperativeLevel");
  return true;
}

void RestoreScreenMode() {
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
  hollowBrush = (HBRUSH)GetStockObject(NULL_BRUSH);
  return 0;
}

int OnDestroy(HWND window) {
  DestroyCursor(editCursor);
  KillTimer(window, MAIN_TIMER_ID);
  DeleteControlBitmaps();
  RestoreScreenMode();
  if (backdrop != NULL) DestroyWindow(backdrop);
  backdrop = NULL;
  PostQuitMessage(0);
  return 0;
}
