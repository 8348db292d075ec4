// A data directory of a run's own: an empty folder that then holds a copy of the pristine book.
#pragma once

#include <filesystem>

void MakeFreshDataDirectory(const std::filesystem::path& folder,
                            const std::filesystem::path& pristine);
