#include "bench/support/bench_program.h"

#include <filesystem>
#include <string>

#include "platform/host/backend.h"
#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

HWND OpenBookForBenchmark(const char* name) {
  host::Select("null");
  return OpenBook(name);
}

HWND OpenBook(const char* name) {
  const fs::path data = fs::path(QUILLO_BENCH_WORK_DIR) / name;
  MakeFreshDataDirectory(data, QUILLO_PRISTINE_DATA);
  fs::current_path(data);

  HWND window = CreateProgramWindow();
  if (window == NULL) return NULL;
  PumpWaitingMessages();
  DismissIntro(window);
  return window;
}
