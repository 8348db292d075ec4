// The objects behind the graphics handles. A handle is the address of its object; the registry
// knows which addresses are live, so that a stale or foreign handle is refused, not followed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/structures.h"
#include "platform/windef.h"

namespace gdi {

// Every raster holds 32-bit pixels 0x00RRGGBB; a monochrome one only black and white.
using Pixel = uint32_t;
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

inline Pixel PixelFromColorRef(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
inline COLORREF ColorRefFromPixel(Pixel pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}
// What a colour becomes on a monochrome raster: white stays white, everything else is black.
inline Pixel ToMonochrome(Pixel pixel) { return pixel == kWhite ? kWhite : kBlack; }

enum class ObjectKind { Bitmap, Brush, DeviceContext };

struct GdiObject {
  explicit GdiObject(ObjectKind kind) : kind(kind) {}
  virtual ~GdiObject() = default;
  const ObjectKind kind;
  bool stock = false;  // stock objects live for the whole process and are never deleted
};

struct DeviceContext;
struct ScreenState;
// Keeps `rect` among the screen's changes (screen.h).
void NoteScreenChange(ScreenState& screen, const RECT& rect);

// A raster: the pixels of a bitmap handle, of the screen or of a printer page.
struct Bitmap : GdiObject {
  Bitmap(int width, int height, bool monochrome);  // black
  ~Bitmap() override;
  Pixel* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const Pixel* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
  RECT Bounds() const { return RECT{0, 0, width, height}; }
  // Drawing reached `rect` (device pixels); only the screen keeps what changed.
  void NoteChanged(const RECT& rect) {
    if (screen != nullptr) NoteScreenChange(*screen, rect);
  }

  const int width;
  const int height;
  const bool monochrome;
  std::vector<Pixel> pixels;              // rows top-down, `width` pixels each
  DeviceContext* selectedInto = nullptr;  // the memory DC holding it, if any
  ScreenState* screen = nullptr;          // set on the screen alone (screen.h)
};

struct Brush : GdiObject {
  Brush(UINT style, COLORREF colour) : GdiObject(ObjectKind::Brush), style(style), colour(colour) {}
  const UINT style;  // BS_SOLID or BS_NULL
  const COLORREF colour;
  int selections = 0;          // DCs that hold it
  bool deletePending = false;  // deleted while selected: freed when the last DC lets it go
};

// What GetDeviceCaps reports; a memory DC takes those of the DC it is compatible with.
struct DeviceCaps {
  int horzRes;
  int vertRes;
  int bitsPixel;
  int logPixelsX;
  int logPixelsY;
  // A printer's sheet and where its printable area starts on it; 0 for other DCs, as on Windows.
  int physicalWidth = 0;
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// What a kind of DC keeps beyond its drawing state (a printer DC's document); freed with the DC.
struct DcExtension {
  virtual ~DcExtension() = default;
};

enum class DcKind {
  Memory,   // draws onto the bitmap selected into it
  Display,  // draws onto the screen, at an origin and within a clip region
  Raster,   // draws onto a raster of its own (a printer page)
};

struct DeviceContext : GdiObject {
  DeviceContext(DcKind dcKind, Bitmap* target, const DeviceCaps& caps);
  ~DeviceContext() override;

  const DcKind dcKind;
  Bitmap* target;                       // where drawing lands
  std::unique_ptr<Bitmap> ownedTarget;  // a raster DC's own raster
  POINT origin{0, 0};                   // device position of logical (0, 0)
  bool clipped = false;                 // without a clip region the whole target is drawable
  Region clip;                          // device coordinates
  Brush* brush;
  int bkMode = OPAQUE;
  COLORREF bkColour = RGB(255, 255, 255);
  COLORREF textColour = RGB(0, 0, 0);
  int stretchMode = BLACKONWHITE;
  DeviceCaps caps;
  std::unique_ptr<DcExtension> extension;
};

// A new black raster, not registered; null, with the last error set, when it would exceed 2^28
// pixels (1 GiB) or memory runs out.
std::unique_ptr<Bitmap> AllocateBitmap(int width, int height, bool monochrome);

// The registry of live objects. Stock objects are registered but not counted.
void Register(GdiObject* object);
void Unregister(GdiObject* object);
Bitmap* FindBitmap(const void* handle);
Brush* FindBrush(const void* handle);
DeviceContext* FindDC(const void* handle);

// Stock objects.
Brush* StockBrush(int index);  // WHITE_BRUSH .. NULL_BRUSH, or null
Bitmap* DefaultBitmap();       // the 1 x 1 monochrome bitmap of a new memory DC

// Selects a brush into a DC, releasing the one it held (freed if its deletion was pending).
void ReplaceBrush(DeviceContext& dc, Brush* brush);

// Frees a registered DC: lets go of its bitmap and brush and removes it from the registry.
void DestroyDC(DeviceContext* dc);

// A handle is the address of the object's GdiObject part.
inline HDC ToHandle(DeviceContext* dc) {
  return reinterpret_cast<HDC>(static_cast<GdiObject*>(dc));
}
inline HBITMAP ToHandle(Bitmap* bitmap) {
  return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
}
inline HBRUSH ToHandle(Brush* brush) {
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brush));
}

// Registers a new bitmap and gives its handle.
inline HBITMAP AdoptBitmap(std::unique_ptr<Bitmap> bitmap) {
  Register(bitmap.get());
  return ToHandle(bitmap.release());
}

}  // namespace gdi
