#include "platform/kernel/module.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/kernel/errno_codes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/host_path.h"

// The first byte of the executable's image, provided by the linker; like the image base that
// Windows gives as the module handle.
extern "C" char __executable_start;

namespace {

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

}  // namespace

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName == nullptr) return reinterpret_cast<HMODULE>(&__executable_start);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (!kernel::IsExecutableModule(module)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::string path = ExecutablePath();
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() + 1 > size) {
    std::memcpy(fileName, path.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  char path[PATH_MAX];
  if (getcwd(path, sizeof path) == nullptr) {
    kernel::SetLastErrorFromErrno(errno);
    return 0;
  }
  const DWORD length = static_cast<DWORD>(std::strlen(path));
  if (buffer == nullptr || bufferLength < length + 1) return length + 1;
  std::memcpy(buffer, path, length + 1);
  return length;
}

// A path that names a file rather than a folder gives ERROR_DIRECTORY, as on Windows.
BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (path == nullptr || path[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string hostPath = kernel::HostPath(path);
  if (chdir(hostPath.c_str()) == 0) return TRUE;
  struct stat status;
  if (errno == ENOTDIR && stat(hostPath.c_str(), &status) == 0) {
    SetLastError(ERROR_DIRECTORY);
  } else if (errno == ENOENT) {
    SetLastError(kernel::MissingPathError(hostPath));
  } else {
    kernel::SetLastErrorFromErrno(errno);
  }
  return FALSE;
}

namespace kernel {

bool IsExecutableModule(HMODULE module) {
  return module == nullptr || module == GetModuleHandleA(nullptr);
}

}  // namespace kernel
