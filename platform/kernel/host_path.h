// For the platform's own code: Windows paths as host paths, and the Windows error for a path
// that does not exist.
#pragma once

#include <string>

#include "platform/windef.h"

namespace kernel {

// The path with every backslash turned into a slash.
std::string HostPath(LPCSTR path);

// ERROR_PATH_NOT_FOUND when the folder that would hold `hostPath` is missing, else
// ERROR_FILE_NOT_FOUND.
DWORD MissingPathError(const std::string& hostPath);

}  // namespace kernel
