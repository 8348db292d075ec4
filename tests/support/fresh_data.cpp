#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

void MakeFreshDataDirectory(const fs::path& folder, const fs::path& pristine) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(pristine, folder, fs::copy_options::recursive);
}
