#include "platform/kernel/memory.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/kernel/errors.h"

namespace {

// Larger requests fail as they would in a 32-bit process.
constexpr SIZE_T kLargestBlock = 0x7FFFFFFF;

struct FreeDeleter {
  void operator()(void* data) const { std::free(data); }
};

struct Block {
  std::unique_ptr<void, FreeDeleter> data;  // null for a discarded (zero-sized) moveable block
  SIZE_T size = 0;
  bool moveable = false;
  unsigned lockCount = 0;
  std::unique_ptr<void*> moveableCell;  // the address that serves as a moveable block's handle
};

class Heap {
 public:
  HGLOBAL Allocate(UINT flags, SIZE_T bytes) {
    if (bytes > kLargestBlock) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    Block block;
    block.size = bytes;
    block.moveable = (flags & GMEM_MOVEABLE) != 0;
    if (bytes > 0 || !block.moveable) {
      const SIZE_T allocated = bytes > 0 ? bytes : 1;
      void* data =
          (flags & GMEM_ZEROINIT) != 0 ? std::calloc(allocated, 1) : std::malloc(allocated);
      if (data == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      }
      block.data.reset(data);
    }
    HGLOBAL handle = block.data.get();
    if (block.moveable) {
      block.moveableCell = std::make_unique<void*>(block.data.get());
      handle = block.moveableCell.get();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    blocks_.emplace(handle, std::move(block));
    return handle;
  }

  LPVOID Lock(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* block = Find(handle);
    if (block == nullptr) return nullptr;
    if (!block->moveable) return block->data.get();
    if (block->data == nullptr) {
      SetLastError(ERROR_DISCARDED);
      return nullptr;
    }
    ++block->lockCount;
    return block->data.get();
  }

  // GlobalUnlock: TRUE while still locked (and for fixed blocks, which have no lock count),
  // FALSE with NO_ERROR when the count reaches 0, FALSE with ERROR_NOT_LOCKED when it was 0.
  // Checked by memory_test (GlobalUnlockCountsLocks).
  BOOL Unlock(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* block = Find(handle);
    if (block == nullptr) return FALSE;
    if (!block->moveable) return TRUE;
    if (block->lockCount == 0) {
      SetLastError(ERROR_NOT_LOCKED);
      return FALSE;
    }
    if (--block->lockCount > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
  }

  SIZE_T Size(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Block* block = Find(handle);
    return block == nullptr ? 0 : block->size;
  }

  HGLOBAL Free(HGLOBAL handle) {
    if (handle == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    if (Find(handle) == nullptr) return handle;
    blocks_.erase(handle);
    return nullptr;
  }

 private:
  Block* Find(HGLOBAL handle) {
    auto found = blocks_.find(handle);
    if (found == blocks_.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    return &found->second;
  }

  std::mutex mutex_;
  std::unordered_map<HGLOBAL, Block> blocks_;
};

Heap& ProcessHeap() {
  static Heap* heap = new Heap;  // never destroyed: blocks may be freed during static destruction
  return *heap;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) { return ProcessHeap().Allocate(flags, bytes); }

LPVOID GlobalLock(HGLOBAL memory) { return ProcessHeap().Lock(memory); }

BOOL GlobalUnlock(HGLOBAL memory) { return ProcessHeap().Unlock(memory); }

SIZE_T GlobalSize(HGLOBAL memory) { return ProcessHeap().Size(memory); }

HGLOBAL GlobalFree(HGLOBAL memory) { return ProcessHeap().Free(memory); }

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return ProcessHeap().Allocate(flags, bytes); }

HLOCAL LocalFree(HLOCAL memory) { return ProcessHeap().Free(memory); }
