#include "shell/startup.h"

#include <cstdlib>
#include <cstring>

#include "music/music_player.h"
#include "screen/screen_layout.h"
#include "shell/base/diagnostics.h"
#include "shell/base/settings.h"
#include "shell/base/sound_effects.h"
#include "shell/book.h"
#include "shell/main_window.h"
#include "shell/page_table.h"
#include "shell/pictures.h"
#include "shell/program_state.h"
#include "shell/window_resources.h"

#define LOCK_NAME_SUFFIX "-5e2d7c41-93a0-4b6f-8c15-2f7e90d3a6b8"

static InstanceGuard instanceGuard;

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
