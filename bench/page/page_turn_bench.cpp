// Saving and loading a page, as a page turn does, against saving the same 497,350 bytes the
// same durable way with plain stdio (temporary file, write, fsync, rename, fsync of the
// directory) and reading them back. Target: ratio at most 2.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "page/load_pages.h"
#include "tests/page/page_file_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A scratch directory beside the current one, on the disk the pages would live on.
class BenchDirectory {
 public:
  BenchDirectory() {
    std::string pattern = (std::filesystem::current_path() / "page-turn-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  std::string File(const char* name) const { return (m_path / name).string(); }
  std::string Path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

bool DurableStdioSave(const std::string& path, const std::string& directory,
                      const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ok = fsync(dir) == 0 && ok;
    close(dir);
  }
  return ok;
}

bool StdioLoad(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const bool ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  return ok;
}

void BM_PageSaveAndLoadAgainstStdio(benchmark::State& state) {
  using namespace page_file;
  BenchDirectory directory;
  const std::string pagePath = directory.File("p0001.QL2");
  const std::string referencePath = directory.File("reference.QL2");
  const Bytes pageFile = IndexPageFile(
      WIDTH, HEIGHT, PagePixels(WIDTH, HEIGHT, [](int x, int y) { return (x * y) % 226; }));
  WriteBytes(pagePath, pageFile);
  LoadPages page;
  if (page.LoadCOL(pagePath.c_str()) != 1) {
    state.SkipWithError("the page does not load");
    return;
  }
  std::vector<uint8_t> readBack(pageFile.size());

  Clock::duration program{}, reference{};
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (!DurableStdioSave(referencePath, directory.Path(), pageFile) ||
        !StdioLoad(referencePath, readBack)) {
      state.SkipWithError("the reference save failed");
      return;
    }
    reference += Clock::now() - start;

    start = Clock::now();
    if (page.SaveBMP(pagePath.c_str()) != 1 || page.LoadCOL(pagePath.c_str()) != 1) {
      state.SkipWithError("the page save failed");
      return;
    }
    program += Clock::now() - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["page_ms"] =
      std::chrono::duration<double, std::milli>(program).count() / iterations;
  state.counters["reference_ms"] =
      std::chrono::duration<double, std::milli>(reference).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(program).count() /
                            std::chrono::duration<double>(reference).count();
  state.counters["target_ratio"] = 2;
}
BENCHMARK(BM_PageSaveAndLoadAgainstStdio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
