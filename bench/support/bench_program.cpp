#include "bench/support/bench_program.h"

#include <filesystem>
#include <string>

#include "platform/host/backend.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

HWND OpenBookForBenchmark(const char* name) {
  host::Select(host::Backend::Null);
  return OpenBook(name);
}

HWND OpenBook(const char* name) {
  const fs::path data = fs::path(QUILLO_BENCH_WORK_DIR) / name;
  MakeFreshDataDirectory(data, QUILLO_PRISTINE_DATA);
  fs::current_path(data);

  programInstance = GetModuleHandleA(NULL);
  RegisterMainClass(programInstance);
  HWND window = CreateMainWindow(programInstance, SW_SHOW);
  if (window == NULL) return NULL;
  UpdateWindow(window);
  PumpMessages();
  SendMessageA(window, WM_COMMAND, ID_INTRO_OK, 0);
  PumpMessages();
  return window;
}
