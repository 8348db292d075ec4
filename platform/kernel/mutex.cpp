#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/kernel/errors.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/name_link.h"
#include "platform/kernel/sync.h"

namespace {

// Ownership is the calling thread's, counted for nested acquisitions; it is not seen by other
// processes, which the program never asks to wait for the mutex.
class MutexObject : public kernel::KernelObject {
 public:
  explicit MutexObject(std::unique_ptr<kernel::NameLink> link) : link_(std::move(link)) {}

  void Acquire() {
    std::lock_guard<std::mutex> lock(mutex_);
    owner_ = std::this_thread::get_id();
    ++count_;
  }

  bool Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--count_ == 0) owner_ = std::thread::id();
    return true;
  }

 private:
  std::unique_ptr<kernel::NameLink> link_;  // null for an unnamed mutex
  std::mutex mutex_;
  std::thread::id owner_;
  unsigned count_ = 0;
};

// The named mutexes that this process has open.
struct NamedMutexes {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<MutexObject>> byName;
};

NamedMutexes& Names() {
  static NamedMutexes* names = new NamedMutexes;  // handles may close during static destruction
  return *names;
}

bool ValidName(const char* name) {
  if (std::strlen(name) > MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  // A backslash would name an object namespace, of which there are none here.
  if (std::strchr(name, '\\') != nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

// The mutex of `name`, opened or created; `existed` tells which. Null with the last error set.
std::shared_ptr<MutexObject> OpenNamed(const std::string& name, bool& existed) {
  NamedMutexes& names = Names();
  std::lock_guard<std::mutex> lock(names.mutex);
  std::shared_ptr<MutexObject> object = names.byName[name].lock();
  if (object != nullptr) {
    existed = true;
    return object;
  }
  std::unique_ptr<kernel::NameLink> link = kernel::NameLink::Open(name, existed);
  if (link == nullptr) {
    names.byName.erase(name);
    return nullptr;
  }
  object = std::make_shared<MutexObject>(std::move(link));
  names.byName[name] = object;
  return object;
}

}  // namespace

// CreateMutexA on an existing name returns a new handle with ERROR_ALREADY_EXISTS and ignores
// initialOwner. Checked by mutex_test (SecondCreateOpensTheSameMutex).
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  bool existed = false;
  std::shared_ptr<MutexObject> object;
  if (name == nullptr || name[0] == '\0') {
    object = std::make_shared<MutexObject>(nullptr);
  } else {
    if (!ValidName(name)) return nullptr;
    object = OpenNamed(name, existed);
    if (object == nullptr) return nullptr;
  }
  if (initialOwner && !existed) object->Acquire();
  SetLastError(existed ? ERROR_ALREADY_EXISTS : NO_ERROR);
  return kernel::AddHandle(std::move(object));
}

BOOL ReleaseMutex(HANDLE mutex) {
  std::shared_ptr<MutexObject> object = kernel::FindHandleOf<MutexObject>(mutex);
  if (object == nullptr) return FALSE;
  if (!object->Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
