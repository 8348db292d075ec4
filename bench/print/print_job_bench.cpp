// The print command on the program's main window, from the command to the window usable again:
// the dialog (answered at once with a queued Enter), the page rendered onto the 300-dpi A4
// landscape raster of the default printer and handed to CUPS as one job. The program runs on the
// real host, on an X server and a CUPS scheduler of the benchmark's own whose cups-pdf printer is
// stopped, so that printing does not run alongside. Then the same with no print server, on Save
// as PDF, whose save dialog is answered with a second Enter and which writes the PDF file itself.
// Each against filling and reading a raster of that size once. Target: the command under 400 ms.
#include <benchmark/benchmark.h>
#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_program.h"
#include "shell/commands.h"
#include "tests/platform/user/injected_input.h"
#include "tests/print/local_cups.h"
#include "tests/support/x_display.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills a raster of the page's size white and sums it, as the least any renderer does.
uint64_t FillAndRead(std::vector<uint32_t>& raster) {
  std::fill(raster.begin(), raster.end(), 0xFFFFFFu);
  uint64_t sum = 0;
  for (uint32_t pixel : raster) sum += pixel;
  return sum;
}

// Times the print command, answered with `answers` queued Enters, against FillAndRead; false,
// with the benchmark skipped, when the window stays disabled.
bool TimePrintCommand(benchmark::State& state, HWND window, int answers) {
  std::vector<uint32_t> raster(3508 * 2480);
  Clock::duration command{}, reference{};
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(FillAndRead(raster));
    reference += Clock::now() - start;

    for (int answer = 0; answer < answers; ++answer) test::TypeKey(VK_RETURN);
    start = Clock::now();
    SendMessageA(window, WM_COMMAND, ID_PRINT, 0);
    command += Clock::now() - start;
    if (!IsWindowEnabled(window)) {
      state.SkipWithError("the window stayed disabled");
      return false;
    }
    PumpWaitingMessages();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["command_ms"] =
      std::chrono::duration<double, std::milli>(command).count() / iterations;
  state.counters["reference_ms"] =
      std::chrono::duration<double, std::milli>(reference).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(command).count() /
                            std::chrono::duration<double>(reference).count();
  state.counters["target_command_ms"] = 400;
  return true;
}

// The program's window on an X server of the benchmarks' own, opened once for both: the
// process has one display.
HWND ProgramWindow() {
  static XDisplay display;
  static const HWND window = [] {
    if (!display.Ready()) return HWND(NULL);
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return OpenBook("print");
  }();
  return window;
}

void BM_PrintCommandAgainstFillingTheRaster(benchmark::State& state) {
  LocalCups cups;
  if (!cups.Ready() || !cups.StopPrinting()) {
    state.SkipWithError(("no CUPS scheduler of its own: " + cups.Error()).c_str());
    return;
  }
  HWND window = ProgramWindow();
  if (window == NULL) {
    state.SkipWithError("no X server of its own, or the main window did not open");
    return;
  }
  if (!TimePrintCommand(state, window, 1)) return;
  if (cups.JobCount() != static_cast<size_t>(state.iterations())) {
    state.SkipWithError("not every print reached CUPS");
  }
}
BENCHMARK(BM_PrintCommandAgainstFillingTheRaster)->Unit(benchmark::kMillisecond)->Iterations(10);

// Save as PDF on A4, with no print server (the scheduler is gone), the files going to a home
// folder of the benchmark's own.
void BM_SaveAsPdfCommandAgainstFillingTheRaster(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string home = (fs::temp_directory_path() / "quillo-bench-home-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) {
    state.SkipWithError("no home folder");
    return;
  }
  setenv("CUPS_SERVER", (home + "/no-cups.sock").c_str(), 1);
  cupsSetServer(nullptr);  // from CUPS_SERVER again
  setenv("HOME", home.c_str(), 1);
  setenv("PAPERSIZE", "a4", 1);
  HWND window = ProgramWindow();
  if (window != NULL && TimePrintCommand(state, window, 2)) {
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(home)) {
      files += entry.path().extension() == ".pdf" ? 1 : 0;
    }
    if (files != static_cast<size_t>(state.iterations())) {
      state.SkipWithError("not every print wrote its PDF");
    }
  } else if (window == NULL) {
    state.SkipWithError("no X server of its own, or the main window did not open");
  }
  std::error_code ignored;
  fs::remove_all(home, ignored);
}
BENCHMARK(BM_SaveAsPdfCommandAgainstFillingTheRaster)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
