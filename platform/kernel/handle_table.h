// For the platform's own code: the process's table of kernel object handles (files, mutexes).
// Handle values are multiples of 4, as on Windows, and are never reused, so that a handle that
// was closed stays invalid.
#pragma once

#include <memory>

#include "platform/windef.h"

namespace kernel {

// A kernel object; its destructor releases what it holds when its last handle is closed.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);

// The object behind an open handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);

// The object behind an open handle if it is an `Object`, or null with ERROR_INVALID_HANDLE.
template <class Object>
std::shared_ptr<Object> FindHandleOf(HANDLE handle) {
  std::shared_ptr<KernelObject> object = FindHandle(handle);
  if (object == nullptr) return nullptr;
  std::shared_ptr<Object> typed = std::dynamic_pointer_cast<Object>(object);
  if (typed == nullptr) FindHandle(nullptr);  // sets ERROR_INVALID_HANDLE
  return typed;
}

}  // namespace kernel
