// A data directory of a run's own: an empty folder that then holds a copy of the pristine book;
// and a runtime folder for the program started there.
#pragma once

#include <filesystem>

void MakeFreshDataDirectory(const std::filesystem::path& folder,
                            const std::filesystem::path& pristine);

// "<data>.runtime", made if missing, only the user's: the XDG_RUNTIME_DIR of the program started
// in `data`, which holds its one-copy lock. Copies started in one data directory share it; no
// test's program reaches the user's real runtime folder or another test's lock.
std::filesystem::path RuntimeFolderBeside(const std::filesystem::path& data);
