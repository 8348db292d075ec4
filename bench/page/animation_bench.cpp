// The pace of the animations: one frame of a fill (the page drawn into the window and presented,
// on the headless host) against one conversion of the page's indices to 32-bit pixels through
// its colour table; and a whole fill of a blank page from its centre, whose wall time the tick
// rule sets (about 198 ticks of 15.625 ms) and whose CPU time must stay a small part of it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/support/bench_program.h"
#include "page/load_pages.h"
#include "page/page_palette.h"

namespace {

HWND window = NULL;

int Width() { return GetLoadPages().m_bmp.bmiHeader.biWidth; }
int Height() { return GetLoadPages().m_bmp.bmiHeader.biHeight; }

void BM_ConvertIndices(benchmark::State& state) {
  LoadPages& page = GetLoadPages();
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& entry = page.m_bmp.bmiColors[i];
    table[i] = entry.rgbRed << 16 | entry.rgbGreen << 8 | entry.rgbBlue;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(Width()) * Height());
  for (auto _ : state) {
    const BYTE* in = page.m_lpDib;
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = table[in[i]];
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}

void BM_ShowPicDib(benchmark::State& state) {
  for (auto _ : state) GetLoadPages().ShowPicDib(window);
}

void BM_FillBlankPageFromItsCentre(benchmark::State& state) {
  LoadPages& page = GetLoadPages();
  const size_t size = static_cast<size_t>(Width()) * Height();
  for (auto _ : state) {
    state.PauseTiming();
    memset(page.m_lpDib, BLANK_INDEX, size);
    state.ResumeTiming();
    page.FillPicDib(window, Width() / 2, Height() / 2, 29);
  }
}

BENCHMARK(BM_ConvertIndices);
BENCHMARK(BM_ShowPicDib);
// The wall time is the measure (about 3.1 s); the CPU time beside it shows that waiting for the
// tick does not spin.
BENCHMARK(BM_FillBlankPageFromItsCentre)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  window = OpenBookForBenchmark("animation");
  if (window == NULL) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
