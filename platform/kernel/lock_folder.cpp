#include "platform/kernel/lock_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace kernel {
namespace {

constexpr char kRuntimeFolder[] = "quillo";
constexpr char kFallbackFolder[] = ".quillo-lock";
constexpr size_t kLongestPlainName = 64;

// Makes `path` (0700) if it is missing and opens it, if it is a folder of this user's that only
// this user may enter; -1 otherwise.
int OpenOwnFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return -1;
  struct stat status;
  if (fstat(folder, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 077) != 0) {
    close(folder);
    errno = EACCES;
    return -1;
  }
  return folder;
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > kLongestPlainName) return false;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

int OpenLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    const int folder = OpenOwnFolder(std::string(runtime) + "/" + kRuntimeFolder);
    if (folder >= 0) return folder;
  }
  return OpenOwnFolder(kFallbackFolder);
}

std::string NameFile(const std::string& name, const char* ending) {
  // Names of other characters or lengths are stood for by a hash of them.
  const std::string file =
      PlainName(name) ? name : "#" + std::to_string(std::hash<std::string>()(name));
  return file + ending;
}

std::string PathInFolder(int folder, const std::string& file) {
  return "/proc/self/fd/" + std::to_string(folder) + "/" + file;
}

}  // namespace kernel
