#include "tests/music/midi_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace midi_bytes {

namespace {

// A folder of the process's own, removed when the process ends.
struct ProcessFolder {
  ProcessFolder()
      : path(std::filesystem::path(testing::TempDir()) /
             ("music_tests_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ProcessFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

std::string TestFolder() {
  static ProcessFolder folder;
  return folder.path.string();
}

void WriteFileAt(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::string WriteFile(const std::string& name, const Bytes& bytes) {
  const std::string path = TestFolder() + "/" + name;
  WriteFileAt(path, bytes);
  return path;
}

}  // namespace midi_bytes
