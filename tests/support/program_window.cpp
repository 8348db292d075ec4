#include "tests/support/program_window.h"

#include "shell/commands.h"
#include "shell/startup.h"

HWND CreateProgramWindow() {
  programInstance = GetModuleHandleA(NULL);
  RegisterMainClass(programInstance);
  HWND window = CreateMainWindow(programInstance, SW_SHOW);
  if (window != NULL) UpdateWindow(window);
  return window;
}

void DismissIntro(HWND window) {
  SendMessageA(window, WM_COMMAND, ID_INTRO_OK, 0);
  PumpWaitingMessages();
}

void PumpWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}
