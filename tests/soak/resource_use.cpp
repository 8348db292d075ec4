#include "tests/soak/resource_use.h"

#include <malloc.h>

#include "platform/gdi/object_count.h"
#include "platform/user/window_list.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUILLO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLO_ASAN 1
#endif
#endif

#ifdef QUILLO_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t HeapBytesInUse() {
#ifdef QUILLO_ASAN
  // The sanitizer's allocator serves every allocation; malloc's own counts stay empty.
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace

ResourceUse MeasureResourceUse() {
  ResourceUse use;
  const gdi::ObjectCounts objects = gdi::LiveObjectCounts();
  use.deviceContexts = objects.deviceContexts;
  use.bitmaps = objects.bitmaps;
  use.brushes = objects.brushes;
  user::ForEachWindow([&](user::Window&) { ++use.windows; });
  use.heapBytes = HeapBytesInUse();
  return use;
}
