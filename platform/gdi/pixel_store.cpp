#include "platform/gdi/pixel_store.h"

#include <algorithm>
#include <mutex>

namespace gdi {
namespace {

constexpr size_t kSmallestKept = 256 * 256;
constexpr size_t kBuffersKept = 4;

struct Store {
  std::mutex mutex;
  std::vector<std::vector<uint32_t>> buffers;
};

Store& TheStore() {
  static Store* store = new Store;  // never destroyed: bitmaps may outlive statics
  return *store;
}

}  // namespace

std::vector<uint32_t> TakePixels(size_t count) {
  if (count >= kSmallestKept) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto kept = std::find_if(
        store.buffers.begin(), store.buffers.end(),
        [count](const std::vector<uint32_t>& buffer) { return buffer.size() == count; });
    if (kept != store.buffers.end()) {
      std::vector<uint32_t> pixels = std::move(*kept);
      store.buffers.erase(kept);
      std::fill(pixels.begin(), pixels.end(), 0u);
      return pixels;
    }
  }
  return std::vector<uint32_t>(count, 0u);
}

void GivePixels(std::vector<uint32_t>&& pixels) {
  if (pixels.size() < kSmallestKept) return;
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (store.buffers.size() == kBuffersKept) store.buffers.erase(store.buffers.begin());
  store.buffers.push_back(std::move(pixels));
}

}  // namespace gdi
