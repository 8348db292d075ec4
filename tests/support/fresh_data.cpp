#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

void MakeFreshDataDirectory(const fs::path& folder, const fs::path& pristine) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(pristine, folder, fs::copy_options::recursive);
}

fs::path RuntimeFolderBeside(const fs::path& data) {
  fs::path runtime = data;
  runtime += ".runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  return runtime;
}
