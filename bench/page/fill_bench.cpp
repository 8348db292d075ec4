// The fill's own work on a blank 844 x 588 page from its centre (the walk, the queue and the
// message check per point, without the waits for the tick and the frames) against a plain
// breadth-first fill with the same queue of heap nodes. Target: ratio at most 3.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "page/animation.h"
#include "page/load_pages.h"
#include "page/point_queue.h"
#include "page/region_fill.h"
#include "platform/host/backend.h"

namespace {

const int WIDTH = 844;
const int HEIGHT = 588;
const BYTE COLOUR = 29;

using Clock = std::chrono::steady_clock;

int FillWork(std::vector<BYTE>& pixels) {
  FloodWalk walk(pixels.data(), WIDTH, HEIGHT, WIDTH / 2, HEIGHT / 2, COLOUR);
  FillFrameRule frameRule;
  int frames = 0;
  while (!walk.IsOver()) {
    if (!walk.TakePoint()) break;
    if (frameRule.FrameDue()) ++frames;
    HandleWaitingMessage();
  }
  return frames;
}

void PlainBreadthFirst(std::vector<BYTE>& pixels) {
  PointQueue queue(WIDTH / 2, HEIGHT / 2);
  pixels[(HEIGHT - 1 - HEIGHT / 2) * WIDTH + WIDTH / 2] = COLOUR;
  auto visit = [&](int x, int y) {
    BYTE& pixel = pixels[(HEIGHT - 1 - y) * WIDTH + x];
    if (pixel != BLANK_INDEX) return;
    pixel = COLOUR;
    queue.Push(x, y);
  };
  while (!queue.IsEmpty()) {
    const int x = queue.FrontX();
    const int y = queue.FrontY();
    queue.Pop();
    if (y > 0) visit(x, y - 1);
    if (y + 1 < HEIGHT) visit(x, y + 1);
    if (x > 0) visit(x - 1, y);
    if (x + 1 < WIDTH) visit(x + 1, y);
  }
}

void BM_FillAgainstPlainBreadthFirst(benchmark::State& state) {
  std::vector<BYTE> pixels(WIDTH * HEIGHT);
  Clock::duration fill{}, reference{};
  for (auto _ : state) {
    pixels.assign(WIDTH * HEIGHT, BLANK_INDEX);
    Clock::time_point start = Clock::now();
    PlainBreadthFirst(pixels);
    reference += Clock::now() - start;
    benchmark::DoNotOptimize(pixels.data());

    pixels.assign(WIDTH * HEIGHT, BLANK_INDEX);
    start = Clock::now();
    benchmark::DoNotOptimize(FillWork(pixels));
    fill += Clock::now() - start;
    benchmark::ClobberMemory();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["fill_ms"] = std::chrono::duration<double, std::milli>(fill).count() / iterations;
  state.counters["reference_ms"] =
      std::chrono::duration<double, std::milli>(reference).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(fill).count() /
                            std::chrono::duration<double>(reference).count();
  state.counters["target_ratio"] = 3;
}
BENCHMARK(BM_FillAgainstPlainBreadthFirst)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The message check runs against the null host: no window, no display, an empty queue.
int main(int argc, char** argv) {
  host::Select("null");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
