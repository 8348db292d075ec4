#include "platform/gdi/objects.h"

#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/gdi/object_count.h"
#include "platform/gdi/pixel_store.h"
#include "platform/kernel/kernel.h"

namespace gdi {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_set<const GdiObject*> live;
  ObjectCounts counts{0, 0, 0};
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // never destroyed: objects may outlive statics
  return *registry;
}

int& CountOf(ObjectCounts& counts, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Bitmap:
      return counts.bitmaps;
    case ObjectKind::Brush:
      return counts.brushes;
    case ObjectKind::DeviceContext:
      break;
  }
  return counts.deviceContexts;
}

GdiObject* Find(const void* handle, ObjectKind kind) {
  if (handle == nullptr) return nullptr;
  auto* object = static_cast<GdiObject*>(const_cast<void*>(handle));
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (registry.live.count(object) == 0 || object->kind != kind) return nullptr;
  return object;
}

Brush* MakeStockBrush(UINT style, COLORREF colour) {
  auto* brush = new Brush(style, colour);
  brush->stock = true;
  Register(brush);
  return brush;
}

}  // namespace

Bitmap::Bitmap(int width, int height, bool monochrome)
    : GdiObject(ObjectKind::Bitmap),
      width(width),
      height(height),
      monochrome(monochrome),
      pixels(TakePixels(static_cast<size_t>(width) * height)) {}

Bitmap::~Bitmap() { GivePixels(std::move(pixels)); }

DeviceContext::DeviceContext(DcKind dcKind, Bitmap* target, const DeviceCaps& caps)
    : GdiObject(ObjectKind::DeviceContext),
      dcKind(dcKind),
      target(target),
      brush(StockBrush(WHITE_BRUSH)),
      caps(caps) {
  ++brush->selections;
}

DeviceContext::~DeviceContext() { --brush->selections; }

std::unique_ptr<Bitmap> AllocateBitmap(int width, int height, bool monochrome) {
  constexpr long long kMaxPixels = 1LL << 28;
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  try {
    return std::make_unique<Bitmap>(width, height, monochrome);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

void Register(GdiObject* object) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.live.insert(object);
  if (!object->stock) ++CountOf(registry.counts, object->kind);
}

void Unregister(GdiObject* object) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (registry.live.erase(object) != 0 && !object->stock) --CountOf(registry.counts, object->kind);
}

Bitmap* FindBitmap(const void* handle) {
  return static_cast<Bitmap*>(Find(handle, ObjectKind::Bitmap));
}

Brush* FindBrush(const void* handle) {
  auto* brush = static_cast<Brush*>(Find(handle, ObjectKind::Brush));
  return brush != nullptr && !brush->deletePending ? brush : nullptr;
}

DeviceContext* FindDC(const void* handle) {
  return static_cast<DeviceContext*>(Find(handle, ObjectKind::DeviceContext));
}

Brush* StockBrush(int index) {
  static Brush* const brushes[] = {
      MakeStockBrush(BS_SOLID, RGB(255, 255, 255)), MakeStockBrush(BS_SOLID, RGB(192, 192, 192)),
      MakeStockBrush(BS_SOLID, RGB(128, 128, 128)), MakeStockBrush(BS_SOLID, RGB(64, 64, 64)),
      MakeStockBrush(BS_SOLID, RGB(0, 0, 0)),       MakeStockBrush(BS_NULL, 0),
  };
  if (index < WHITE_BRUSH || index > NULL_BRUSH) return nullptr;
  return brushes[index];
}

Bitmap* DefaultBitmap() {
  static Bitmap* const bitmap = [] {
    auto* b = new Bitmap(1, 1, true);
    b->stock = true;
    Register(b);
    return b;
  }();
  return bitmap;
}

void ReplaceBrush(DeviceContext& dc, Brush* brush) {
  Brush* old = dc.brush;
  dc.brush = brush;
  ++brush->selections;
  if (--old->selections == 0 && old->deletePending) {
    Unregister(old);
    delete old;
  }
}

void DestroyDC(DeviceContext* dc) {
  if (dc->dcKind == DcKind::Memory && dc->target != DefaultBitmap())
    dc->target->selectedInto = nullptr;
  ReplaceBrush(*dc, StockBrush(WHITE_BRUSH));
  Unregister(dc);
  delete dc;
}

ObjectCounts LiveObjectCounts() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.counts;
}

}  // namespace gdi
