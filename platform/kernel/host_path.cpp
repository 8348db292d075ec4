#include "platform/kernel/host_path.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/kernel/errors.h"

namespace kernel {

std::string HostPath(LPCSTR path) {
  std::string host(path);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

DWORD MissingPathError(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
  const std::string folder = slash == 0 ? "/" : hostPath.substr(0, slash);
  struct stat status;
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

}  // namespace kernel
