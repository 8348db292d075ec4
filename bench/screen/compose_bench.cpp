// A full composition of the colouring screen (frame, page and title off-screen, then one
// transfer to the window) against one copy of a 1024 x 768 x 4 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/support/bench_program.h"
#include "screen/composition.h"
#include "shell/page_table.h"

namespace {

HWND window = NULL;

void BM_CopyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(1024 * 768, 0x123456), to(1024 * 768);
  for (auto _ : state) {
    memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_ComposeScreen(benchmark::State& state) {
  for (auto _ : state) {
    HDC dc = GetDC(window);
    ComposeScreen(window, dc, PageCounter().GetTitleIndex());
    ReleaseDC(window, dc);
  }
}

BENCHMARK(BM_CopyFrame);
BENCHMARK(BM_ComposeScreen);

}  // namespace

int main(int argc, char** argv) {
  window = OpenBookForBenchmark("compose");
  if (window == NULL) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
