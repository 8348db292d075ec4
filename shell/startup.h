// Start-up: the entry point, the single-copy guard and the making of the main window.
#pragma once

#include "platform/winapi.h"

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

void RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
