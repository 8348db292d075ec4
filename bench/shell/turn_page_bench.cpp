// A page turn (save the page left, load the next, draw it and its title) against saving the same
// 497,350 bytes the same durable way with plain stdio and reading them back.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bench/support/bench_program.h"
#include "shell/page_table.h"

namespace {

HWND window = NULL;

void SyncDirectory(const char* path) {
  int directory = open(path, O_RDONLY | O_DIRECTORY);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
}

void BM_DurableSaveAndReadBack(benchmark::State& state) {
  std::vector<char> page(497350, 7), back(page.size());
  for (auto _ : state) {
    FILE* file = fopen("reference.tmp", "wb");
    fwrite(page.data(), 1, page.size(), file);
    fflush(file);
    fsync(fileno(file));
    fclose(file);
    rename("reference.tmp", "reference.QL2");
    SyncDirectory(".");
    file = fopen("reference.QL2", "rb");
    benchmark::DoNotOptimize(fread(back.data(), 1, back.size(), file));
    fclose(file);
  }
}

void BM_PageTurn(benchmark::State& state) {
  for (auto _ : state) {
    OnNextPage(window);
    PumpWaitingMessages();
  }
}

BENCHMARK(BM_DurableSaveAndReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  window = OpenBookForBenchmark("page_turn");
  if (window == NULL) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
