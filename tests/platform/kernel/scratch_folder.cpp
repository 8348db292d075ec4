#include "scratch_folder.h"

#include <filesystem>
#include <random>

ScratchFolder::ScratchFolder() {
  previous_ = std::filesystem::current_path().string();
  std::random_device random;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillo-kernel-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  path_ = folder.string();
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
