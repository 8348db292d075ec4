#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/errno_codes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/host_path.h"

namespace {

using FileKey = std::pair<dev_t, ino_t>;

FileKey KeyOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

struct OpenMode {
  DWORD access;
  DWORD share;
};

// The open handles of each file, for the share-mode checks that Windows makes.
class ShareTable {
 public:
  // Windows refuses an open whose access an earlier handle does not share, or whose share mode
  // does not allow an earlier handle's access (ERROR_SHARING_VIOLATION). Checked by files_test
  // (ShareModes).
  bool TryAdd(const FileKey& key, const OpenMode* mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const OpenMode*>& opens = opens_[key];
    for (const OpenMode* other : opens) {
      if (Conflicts(*mode, *other) || Conflicts(*other, *mode)) return false;
    }
    opens.push_back(mode);
    return true;
  }

  void Remove(const FileKey& key, const OpenMode* mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = opens_.find(key);
    if (found == opens_.end()) return;
    std::vector<const OpenMode*>& opens = found->second;
    opens.erase(std::remove(opens.begin(), opens.end(), mode), opens.end());
    if (opens.empty()) opens_.erase(found);
  }

  // Whether every open handle of the file allows it to be deleted or renamed.
  bool AllowDelete(const FileKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = opens_.find(key);
    if (found == opens_.end()) return true;
    for (const OpenMode* other : found->second) {
      if ((other->share & FILE_SHARE_DELETE) == 0) return false;
    }
    return true;
  }

  bool IsOpen(const FileKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return opens_.count(key) != 0;
  }

 private:
  // Whether `later` may not be opened while `earlier` is open.
  static bool Conflicts(const OpenMode& later, const OpenMode& earlier) {
    return ((later.access & GENERIC_READ) != 0 && (earlier.share & FILE_SHARE_READ) == 0) ||
           ((later.access & GENERIC_WRITE) != 0 && (earlier.share & FILE_SHARE_WRITE) == 0);
  }

  std::mutex mutex_;
  std::map<FileKey, std::vector<const OpenMode*>> opens_;
};

ShareTable& Shares() {
  static ShareTable* table = new ShareTable;  // files may be closed during static destruction
  return *table;
}

// A few descriptors held back from the start, so that a process that has run out of them (by
// a fault elsewhere) can still save: an open that fails for want of one gets a spare, and the
// spares are taken again when files close.
class SpareDescriptors {
 public:
  static constexpr size_t kCount = 3;

  SpareDescriptors() { Refill(); }

  // The descriptor `open` gives, given a spare to take when the process has none left.
  template <typename Open>
  int OpenWith(Open open) {
    int descriptor = open();
    if (descriptor >= 0 || (errno != EMFILE && errno != ENFILE)) return descriptor;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (spares_.empty()) return descriptor;
      close(spares_.back());
      spares_.pop_back();
    }
    descriptor = open();
    return descriptor;
  }

  void Refill() {
    std::lock_guard<std::mutex> lock(mutex_);
    while (spares_.size() < kCount) {
      const int spare = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (spare < 0) return;
      spares_.push_back(spare);
    }
  }

 private:
  std::mutex mutex_;
  std::vector<int> spares_;
};

SpareDescriptors& Spares() {
  static SpareDescriptors* spares = new SpareDescriptors;  // used until the process ends
  return *spares;
}
// Taken when the process starts, before anything can have run out.
[[maybe_unused]] const bool sparesTaken = (Spares(), true);

void CloseFile(int descriptor) {
  close(descriptor);
  Spares().Refill();
}

class FileObject : public kernel::KernelObject {
 public:
  FileObject(int descriptor, const FileKey& key, OpenMode mode)
      : descriptor_(descriptor), key_(key), mode_(mode) {}
  ~FileObject() override {
    if (registered_) Shares().Remove(key_, &mode_);
    CloseFile(descriptor_);
  }

  bool Register() { return registered_ = Shares().TryAdd(key_, &mode_); }

  int descriptor() const { return descriptor_; }
  bool CanRead() const { return (mode_.access & GENERIC_READ) != 0; }
  bool CanWrite() const { return (mode_.access & GENERIC_WRITE) != 0; }

 private:
  int descriptor_;
  FileKey key_;
  OpenMode mode_;
  bool registered_ = false;
};

std::shared_ptr<FileObject> FindFile(HANDLE handle) {
  return kernel::FindHandleOf<FileObject>(handle);
}

HANDLE FileHandle(HFILE file) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(file)); }

HFILE FileNumber(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? HFILE_ERROR
                                        : static_cast<HFILE>(reinterpret_cast<intptr_t>(handle));
}

// The Windows error for a failed open or stat of `hostPath`.
void SetLastErrorForPath(int error, const std::string& hostPath) {
  SetLastError(error == ENOENT ? kernel::MissingPathError(hostPath)
                               : kernel::ErrorFromErrno(error));
}

bool ValidPath(LPCSTR path) {
  if (path != nullptr && path[0] != '\0') return true;
  SetLastError(ERROR_PATH_NOT_FOUND);
  return false;
}

// O_NONBLOCK keeps the open of a FIFO or a device from waiting for ever; it is cleared once the
// file has been found to be a regular one.
int OpenFlags(DWORD access) {
  const bool read = (access & GENERIC_READ) != 0;
  const bool write = (access & GENERIC_WRITE) != 0;
  int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  return flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
}

// How often a create tries again when its name appears and disappears between its two calls.
constexpr int kCreateAttempts = 3;

// Opens an existing file, or creates it when `create` is set; `existed` tells which happened.
// An exclusive create never follows a link, and a name that neither creates nor opens (a link to
// a missing file) is an answer, not a reason to try again.
int OpenOrCreate(const std::string& hostPath, int flags, bool create, mode_t mode, bool& existed) {
  existed = true;
  const auto openPath = [&](int extraFlags) {
    return Spares().OpenWith([&] { return open(hostPath.c_str(), flags | extraFlags, mode); });
  };
  if (!create) return openPath(0);
  for (int attempt = 1;; ++attempt) {
    int descriptor = openPath(O_CREAT | O_EXCL);
    if (descriptor >= 0 || errno != EEXIST) {
      existed = false;
      return descriptor;
    }
    descriptor = openPath(0);
    if (descriptor >= 0 || errno != ENOENT || attempt == kCreateAttempts) return descriptor;
    struct stat link;
    if (lstat(hostPath.c_str(), &link) == 0) return descriptor;  // a link to a missing file
    // Deleted between the two calls: create it after all.
  }
}

bool WriteAll(int descriptor, const unsigned char* data, DWORD bytes, DWORD& written) {
  written = 0;
  while (written < bytes) {
    const ssize_t count = write(descriptor, data + written, bytes - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      kernel::SetLastErrorFromErrno(errno);
      return false;
    }
    written += static_cast<DWORD>(count);
  }
  return true;
}

bool ReadAll(int descriptor, unsigned char* data, DWORD bytes, DWORD& read) {
  read = 0;
  while (read < bytes) {
    const ssize_t count = ::read(descriptor, data + read, bytes - read);
    if (count < 0) {
      if (errno == EINTR) continue;
      kernel::SetLastErrorFromErrno(errno);
      return false;
    }
    if (count == 0) break;
    read += static_cast<DWORD>(count);
  }
  return true;
}

// _lwrite and _hwrite: 0 bytes truncates at the current position, as on Windows.
// Checked by files_test (LwriteOfZeroBytesTruncates).
long WriteOrTruncate(HFILE file, LPCCH buffer, DWORD bytes) {
  if (bytes > 0) {
    DWORD written = 0;
    if (!WriteFile(FileHandle(file), buffer, bytes, &written, nullptr)) return HFILE_ERROR;
    return static_cast<long>(written);
  }
  std::shared_ptr<FileObject> object = FindFile(FileHandle(file));
  if (object == nullptr) return HFILE_ERROR;
  if (!object->CanWrite()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return HFILE_ERROR;
  }
  const off_t position = lseek(object->descriptor(), 0, SEEK_CUR);
  if (position < 0 || ftruncate(object->descriptor(), position) != 0) {
    kernel::SetLastErrorFromErrno(errno);
    return HFILE_ERROR;
  }
  return 0;
}

long ReadInto(HFILE file, LPVOID buffer, DWORD bytes) {
  DWORD read = 0;
  if (!ReadFile(FileHandle(file), buffer, bytes, &read, nullptr)) return HFILE_ERROR;
  return static_cast<long>(read);
}

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

bool SyncPath(const std::string& hostPath, int flags) {
  const int descriptor =
      Spares().OpenWith([&] { return open(hostPath.c_str(), flags | O_CLOEXEC); });
  if (descriptor < 0) return false;
  const bool synced = fsync(descriptor) == 0;
  CloseFile(descriptor);
  return synced;
}

// The file `source` (at `hostPath`, just checked with lstat) takes the owner, group and mode of
// `target`, the file it is to replace, and is flushed when `sync` is set. The owner and group
// are kept where this process may set them (as root); a file that changed meanwhile is refused.
bool TakePlaceOf(const std::string& hostPath, const struct stat& source, const struct stat& target,
                 bool sync) {
  const int descriptor = Spares().OpenWith([&] {
    return open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (descriptor < 0) return false;
  struct stat opened;
  bool done =
      fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && KeyOf(opened) == KeyOf(source);
  if (!done) errno = EACCES;
  if (done && (opened.st_uid != target.st_uid || opened.st_gid != target.st_gid) &&
      fchown(descriptor, target.st_uid, target.st_gid) != 0 && errno != EPERM) {
    done = false;
  }
  done =
      done && fchmod(descriptor, target.st_mode & 07777) == 0 && (!sync || fsync(descriptor) == 0);
  const int error = errno;
  CloseFile(descriptor);
  errno = error;
  return done;
}

// Root making a file in another user's folder makes it that user's, as the folder's other files
// are; a file that cannot be given stays root's. Checked by files_test
// (RootKeepsTheOwnerOfWhatItReplacesAndMakes).
void GiveToFolderOwner(int descriptor, const std::string& hostPath) {
  struct stat folder;
  if (geteuid() != 0 || stat(FolderOf(hostPath).c_str(), &folder) != 0 || folder.st_uid == 0) {
    return;
  }
  if (fchown(descriptor, folder.st_uid, folder.st_gid) != 0) return;
}

bool IsReadOnly(const struct stat& status) { return (status.st_mode & S_IWUSR) == 0; }

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
  if (!ValidPath(path)) return INVALID_HANDLE_VALUE;
  const bool create = creationDisposition == CREATE_NEW || creationDisposition == CREATE_ALWAYS ||
                      creationDisposition == OPEN_ALWAYS;
  const bool truncate =
      creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
  if ((!create && creationDisposition != OPEN_EXISTING && !truncate) ||
      (creationDisposition == TRUNCATE_EXISTING && (desiredAccess & GENERIC_WRITE) == 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string hostPath = kernel::HostPath(path);
  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  bool existed = false;
  const int descriptor = OpenOrCreate(hostPath, OpenFlags(desiredAccess), create, mode, existed);
  if (descriptor < 0) {
    // A FIFO without a reader refuses a non-blocking open for writing.
    if (errno == ENXIO) {
      SetLastError(ERROR_ACCESS_DENIED);
    } else {
      SetLastErrorForPath(errno, hostPath);
    }
    return INVALID_HANDLE_VALUE;
  }
  if (!existed) GiveToFolderOwner(descriptor, hostPath);
  struct stat status;
  fstat(descriptor, &status);
  auto object =
      std::make_shared<FileObject>(descriptor, KeyOf(status), OpenMode{desiredAccess, shareMode});
  // Windows opens only files here: a folder is refused with ERROR_ACCESS_DENIED (files_test,
  // MissingFilesAndFolders), and so is a FIFO, a socket or a device, which it has no name for
  // (files_test, WhatIsNotAFileIsRefusedAtOnce).
  if (!S_ISREG(status.st_mode) ||
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (existed && creationDisposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  if (!object->Register()) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (truncate && existed && ftruncate(descriptor, 0) != 0) {
    kernel::SetLastErrorFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  // Windows reports ERROR_ALREADY_EXISTS after opening an existing file with CREATE_ALWAYS or
  // OPEN_ALWAYS, and 0 otherwise. Checked by files_test (OpenSetsLastError).
  const bool reportExisting =
      existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : NO_ERROR);
  return kernel::AddHandle(std::move(object));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
              LPOVERLAPPED overlapped) {
  if (bytesRead != nullptr) *bytesRead = 0;
  std::shared_ptr<FileObject> object = FindFile(file);
  if (object == nullptr) return FALSE;
  if (overlapped != nullptr || bytesRead == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!object->CanRead()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ReadAll(object->descriptor(), static_cast<unsigned char*>(buffer), bytesToRead,
                 *bytesRead);
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED overlapped) {
  if (bytesWritten != nullptr) *bytesWritten = 0;
  std::shared_ptr<FileObject> object = FindFile(file);
  if (object == nullptr) return FALSE;
  if (overlapped != nullptr || bytesWritten == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!object->CanWrite()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return WriteAll(object->descriptor(), static_cast<const unsigned char*>(buffer), bytesToWrite,
                  *bytesWritten);
}

// A move before the start fails with ERROR_NEGATIVE_SEEK and leaves the position; without
// `distanceHigh` the distance is a signed 32-bit value. Checked by files_test (SeekOrigins).
DWORD SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD moveMethod) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (object == nullptr) return INVALID_SET_FILE_POINTER;
  const int64_t move =
      distanceHigh == nullptr
          ? distance
          : static_cast<int64_t>(
                (static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                static_cast<uint32_t>(distance));
  int whence;
  switch (moveMethod) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
  }
  const int descriptor = object->descriptor();
  const off_t base = whence == SEEK_SET ? 0 : lseek(descriptor, 0, whence);
  if (base < 0 || base + move < 0) {
    SetLastError(base < 0 ? kernel::ErrorFromErrno(errno) : ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  const int64_t position = base + move;
  if (distanceHigh == nullptr && position > 0xFFFFFFFEll) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(descriptor, position, SEEK_SET) < 0) {
    kernel::SetLastErrorFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(position >> 32);
  const DWORD low = static_cast<DWORD>(position);
  if (low == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
  return low;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (object == nullptr) return INVALID_FILE_SIZE;
  struct stat status;
  if (fstat(object->descriptor(), &status) != 0) {
    kernel::SetLastErrorFromErrno(errno);
    return INVALID_FILE_SIZE;
  }
  const uint64_t size = static_cast<uint64_t>(status.st_size);
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
  const DWORD low = static_cast<DWORD>(size);
  if (low == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
  return low;
}

HFILE _lopen(LPCSTR path, int readWrite) {
  static constexpr DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  const int accessMode = readWrite & 0x03;
  DWORD share;
  switch (readWrite & 0x70) {
    case OF_SHARE_COMPAT:
    case OF_SHARE_DENY_NONE:
      share = FILE_SHARE_READ | FILE_SHARE_WRITE;
      break;
    case OF_SHARE_EXCLUSIVE:
      share = 0;
      break;
    case OF_SHARE_DENY_WRITE:
      share = FILE_SHARE_READ;
      break;
    case OF_SHARE_DENY_READ:
      share = FILE_SHARE_WRITE;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return HFILE_ERROR;
  }
  if (accessMode == 3) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  return FileNumber(
      CreateFileA(path, kAccess[accessMode], share, nullptr, OPEN_EXISTING, 0, nullptr));
}

HFILE _lcreat(LPCSTR path, int attribute) {
  const DWORD attributes =
      attribute & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  return FileNumber(CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                attributes, nullptr));
}

HFILE _lclose(HFILE file) { return CloseHandle(FileHandle(file)) ? 0 : HFILE_ERROR; }

LONG _llseek(HFILE file, LONG offset, int origin) {
  const DWORD position = SetFilePointer(FileHandle(file), offset, nullptr, origin);
  return position == INVALID_SET_FILE_POINTER ? HFILE_ERROR : static_cast<LONG>(position);
}

UINT _lread(HFILE file, LPVOID buffer, UINT bytes) {
  return static_cast<UINT>(ReadInto(file, buffer, bytes));
}

long _hread(HFILE file, LPVOID buffer, long bytes) {
  return ReadInto(file, buffer, static_cast<DWORD>(bytes));
}

UINT _lwrite(HFILE file, LPCCH buffer, UINT bytes) {
  return static_cast<UINT>(WriteOrTruncate(file, buffer, bytes));
}

long _hwrite(HFILE file, LPCCH buffer, long bytes) {
  return WriteOrTruncate(file, buffer, static_cast<DWORD>(bytes));
}

// Windows refuses to delete a directory, a read-only file or a file that is open without
// FILE_SHARE_DELETE. Checked by files_test (DeleteFileRefusals).
BOOL DeleteFileA(LPCSTR path) {
  if (!ValidPath(path)) return FALSE;
  const std::string hostPath = kernel::HostPath(path);
  struct stat status;
  if (lstat(hostPath.c_str(), &status) != 0) {
    SetLastErrorForPath(errno, hostPath);
    return FALSE;
  }
  if (S_ISDIR(status.st_mode) || IsReadOnly(status)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!Shares().AllowDelete(KeyOf(status))) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (unlink(hostPath.c_str()) != 0) {
    kernel::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

// As on Windows: an existing target needs MOVEFILE_REPLACE_EXISTING (ERROR_ALREADY_EXISTS) and
// must be a file that is neither read-only nor open (ERROR_ACCESS_DENIED); the source must not be
// open without FILE_SHARE_DELETE (ERROR_SHARING_VIOLATION). Checked by files_test (MoveFileEx*).
BOOL MoveFileExA(LPCSTR existingPath, LPCSTR newPath, DWORD flags) {
  if (!ValidPath(existingPath) || !ValidPath(newPath)) return FALSE;
  const std::string from = kernel::HostPath(existingPath);
  const std::string to = kernel::HostPath(newPath);
  struct stat source;
  if (lstat(from.c_str(), &source) != 0) {
    SetLastErrorForPath(errno, from);
    return FALSE;
  }
  if (!Shares().AllowDelete(KeyOf(source))) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  struct stat target;
  bool replacesFile = false;
  if (lstat(to.c_str(), &target) == 0 && KeyOf(target) != KeyOf(source)) {
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    // A link is replaced itself, never followed; a FIFO, socket or device is no file to replace.
    const bool replaceable = S_ISREG(target.st_mode) || S_ISLNK(target.st_mode);
    if (!replaceable || S_ISDIR(source.st_mode) || IsReadOnly(target) ||
        Shares().IsOpen(KeyOf(target))) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    replacesFile = S_ISREG(target.st_mode) && S_ISREG(source.st_mode);
  }
  const bool writeThrough = (flags & MOVEFILE_WRITE_THROUGH) != 0;
  // The file that takes a file's place keeps whose it is and who may read it. Checked by
  // files_test (MoveFileExKeepsTheTargetsPermissionsAndNeverFollowsALink,
  // RootKeepsTheOwnerOfWhatItReplacesAndMakes).
  if (replacesFile && !TakePlaceOf(from, source, target, writeThrough)) {
    kernel::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  if (writeThrough && S_ISREG(source.st_mode) && !replacesFile && !SyncPath(from, O_RDONLY)) {
    kernel::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    SetLastErrorForPath(errno, to);
    return FALSE;
  }
  if (writeThrough) {
    const std::string fromFolder = FolderOf(from);
    const std::string toFolder = FolderOf(to);
    if (!SyncPath(toFolder, O_RDONLY | O_DIRECTORY) ||
        (fromFolder != toFolder && !SyncPath(fromFolder, O_RDONLY | O_DIRECTORY))) {
      kernel::SetLastErrorFromErrno(errno);
      return FALSE;
    }
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path) {
  if (!ValidPath(path)) return INVALID_FILE_ATTRIBUTES;
  const std::string hostPath = kernel::HostPath(path);
  struct stat status;
  if (stat(hostPath.c_str(), &status) != 0) {
    SetLastErrorForPath(errno, hostPath);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  // Windows marks every file it creates or changes for archiving.
  return FILE_ATTRIBUTE_ARCHIVE | (IsReadOnly(status) ? FILE_ATTRIBUTE_READONLY : 0);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!ValidPath(path)) return FALSE;
  const std::string hostPath = kernel::HostPath(path);
  if (mkdir(hostPath.c_str(), 0777) != 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : kernel::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
