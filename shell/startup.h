// Start-up and shutdown: the entry point, the single-copy guard, the main window and the
// resources that live for the whole run.
#pragma once

#include "platform/winapi.h"
#include "shell/shared.h"

#define MAIN_CLASS_NAME "QUILLWIN02"
#define MAIN_WINDOW_TITLE "Quillo 2"
#define MAIN_TIMER_ID 1
#define MAIN_TIMER_PERIOD 50

// Holds the named lock that marks the running copy; closes it when the process ends.
class InstanceGuard {
 public:
  virtual ~InstanceGuard();
  // True if this is the only running copy; otherwise the running copy's window is brought forward.
  // When the lock could not be had, the program runs as the only copy.
  bool Acquire(const char* lockName);
  // Logs why the lock could not be had, if it could not; for after the log has started.
  void LogLockFailure();

 private:
  HANDLE m_hMutex = NULL;
  DWORD m_dwLockError = 0;
};

extern HWND sharedMainWindow;

void RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
bool SetFullScreenMode(HWND window);
bool SetWindowedMode(HWND window);
void RestoreScreenMode();
// When the display keeps a mode larger than the window: the window in the screen's middle, over a
// black window that covers the rest.
void CentreOnBlack(HINSTANCE instance, HWND window);
// As the program comes to the front: that black window, then the main window, over the others.
void KeepBackdropBehind(HWND window);

int OnCreate(HWND window);
int OnDestroy(HWND window);
