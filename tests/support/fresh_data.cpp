#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

// The book alone: a copy run in the pristine folder leaves its hidden lock file, and its socket
// where there is no runtime folder, which are no part of the book (and a socket cannot be copied).
void MakeFreshDataDirectory(const fs::path& folder, const fs::path& pristine) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(pristine)) {
    if (entry.path().filename().string().front() == '.') continue;
    fs::copy(entry.path(), folder / entry.path().filename(), fs::copy_options::recursive);
  }
}

fs::path RuntimeFolderBeside(const fs::path& data) {
  fs::path runtime = data;
  runtime += ".runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  return runtime;
}
