#include "platform/kernel/lock_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

namespace kernel {
namespace {

constexpr size_t kLongestPlainName = 64;
constexpr size_t kLongestLocation = 4096;

std::string& LockFolderName() {
  static std::string name;
  return name;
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

// The file name that stands for the mutex `name`; names of other characters or lengths are
// stood for by a hash of them.
std::string NameFile(const std::string& name) {
  return PlainName(name) ? name : "#" + std::to_string(std::hash<std::string>()(name));
}

int Fail(int error, int descriptor) {
  if (descriptor >= 0) close(descriptor);
  errno = error;
  return -1;
}

// Makes `path` (0700) if it is missing and opens it, if it is a folder of this user's that only
// this user may enter; -1 otherwise.
int OpenOwnFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return -1;
  struct stat status;
  if (fstat(folder, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 077) != 0) {
    return Fail(EACCES, folder);
  }
  return folder;
}

// $XDG_RUNTIME_DIR when it is the user's own and closed to others; empty otherwise.
std::string SafeRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return {};
  struct stat status;
  if (stat(runtime, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
      (status.st_mode & 077) != 0) {
    return {};
  }
  return runtime;
}

}  // namespace

void NameLockFolder(const std::string& folder) { LockFolderName() = folder; }

int OpenLockFile(const std::string& name, int& folder) {
  folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  const std::string file = "." + NameFile(name) + ".lock";
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int lock = openat(folder, file.c_str(), O_RDWR | O_CREAT | flags, 0600);
  // A lock file that may only be read still locks (a read-only folder, say).
  if (lock < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    lock = openat(folder, file.c_str(), O_RDONLY | flags);
  }
  struct stat own;
  struct stat book;
  if (lock < 0 || fstat(lock, &own) != 0 || fstat(folder, &book) != 0) {
    const int error = errno;
    if (lock >= 0) close(lock);
    close(folder);
    return Fail(error, -1);
  }
  // Root in a child's book makes the lock file the child's, so that the child's next copy can
  // take it.
  if (geteuid() == 0 && own.st_uid != book.st_uid && fchown(lock, book.st_uid, book.st_gid) == 0) {
    own.st_uid = book.st_uid;
  }
  if (!S_ISREG(own.st_mode) || (own.st_uid != geteuid() && own.st_uid != book.st_uid)) {
    close(folder);
    return Fail(EACCES, lock);
  }
  if ((own.st_mode & 077) != 0) fchmod(lock, 0600);
  return lock;
}

bool ChooseLinkPlace(const std::string& name, int lock, int folder, LinkPlace& place) {
  const std::string runtime = LockFolderName().empty() ? "" : SafeRuntimeFolder();
  struct stat status;
  if (!runtime.empty() && fstat(lock, &status) == 0) {
    const std::string linkFolder = runtime + "/" + LockFolderName();
    place.folder = OpenOwnFolder(linkFolder);
    if (place.folder >= 0) {
      // One socket per book: the lock file's identity tells the books apart.
      place.file = NameFile(name) + "-" + std::to_string(status.st_dev) + "-" +
                   std::to_string(status.st_ino) + ".sock";
      place.location = linkFolder + "/" + place.file;
      return true;
    }
  }
  place.folder = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  place.file = "." + NameFile(name) + ".sock";
  place.location = place.file;
  return place.folder >= 0;
}

void RecordLinkPlace(int lock, const LinkPlace& place) {
  // A reader takes only a whole line: a record cut short is no record.
  const std::string text = place.location + "\n";
  if (ftruncate(lock, 0) != 0 || pwrite(lock, text.data(), text.size(), 0) < 0) return;
}

bool FindLinkPlace(int lock, int folder, LinkPlace& place) {
  char text[kLongestLocation + 1];
  const ssize_t length = pread(lock, text, sizeof text, 0);
  if (length < 2 || text[length - 1] != '\n') return false;
  const std::string location(text, static_cast<size_t>(length - 1));
  if (location.find('\0') != std::string::npos) return false;
  const size_t slash = location.find_last_of('/');
  if (slash == std::string::npos) {
    place.folder = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    place.file = location;
  } else {
    const std::string linkFolder = slash == 0 ? "/" : location.substr(0, slash);
    place.folder = open(linkFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    place.file = location.substr(slash + 1);
  }
  place.location = location;
  if (place.folder >= 0 && !place.file.empty()) return true;
  if (place.folder >= 0) close(place.folder);
  place.folder = -1;
  return false;
}

std::string PathInFolder(int folder, const std::string& file) {
  return "/proc/self/fd/" + std::to_string(folder) + "/" + file;
}

}  // namespace kernel
