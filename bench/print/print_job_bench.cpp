// The print command on the program's main window, from the command to the window usable again:
// the dialog (answered at once with a queued Enter), the page rendered onto the 300-dpi A4
// landscape raster of the default printer and handed to CUPS as one job. The program runs on the
// real host, on an X server and a CUPS scheduler of the benchmark's own whose cups-pdf printer is
// stopped, so that printing does not run alongside. Against filling and reading a raster of that
// size once. Target: the command under 400 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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

void BM_PrintCommandAgainstFillingTheRaster(benchmark::State& state) {
  XDisplay display;
  LocalCups cups;
  if (!display.Ready() || !cups.Ready() || !cups.StopPrinting()) {
    state.SkipWithError(("no X server or CUPS scheduler of its own: " + cups.Error()).c_str());
    return;
  }
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  HWND window = OpenBook("print");
  if (window == NULL) {
    state.SkipWithError("the main window did not open");
    return;
  }
  std::vector<uint32_t> raster(3508 * 2480);
  Clock::duration command{}, reference{};
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(FillAndRead(raster));
    reference += Clock::now() - start;

    test::TypeKey(VK_RETURN);
    start = Clock::now();
    SendMessageA(window, WM_COMMAND, ID_PRINT, 0);
    command += Clock::now() - start;
    if (!IsWindowEnabled(window)) {
      state.SkipWithError("the window stayed disabled");
      return;
    }
    PumpWaitingMessages();
  }
  if (cups.JobCount() != static_cast<size_t>(state.iterations())) {
    state.SkipWithError("not every print reached CUPS");
    return;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["command_ms"] =
      std::chrono::duration<double, std::milli>(command).count() / iterations;
  state.counters["reference_ms"] =
      std::chrono::duration<double, std::milli>(reference).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(command).count() /
                            std::chrono::duration<double>(reference).count();
  state.counters["target_command_ms"] = 400;
}
BENCHMARK(BM_PrintCommandAgainstFillingTheRaster)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
