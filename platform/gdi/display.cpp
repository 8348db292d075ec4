// The screen raster and the DCs that draw onto it.
#include "platform/gdi/display.h"

#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/drawn_dib.h"
#include "platform/gdi/screen.h"
#include "platform/host/display.h"

namespace gdi {

ScreenState::ScreenState(int height) : changed(height) {}
ScreenState::~ScreenState() = default;

Bitmap& ScreenBitmap() {
  static Bitmap* const screen = [] {
    auto* bitmap = new Bitmap(host::kDisplayWidth, host::kDisplayHeight, false);  // starts black
    bitmap->screen = new ScreenState(host::kDisplayHeight);
    return bitmap;
  }();
  return *screen;
}

void NoteScreenChange(ScreenState& screen, const RECT& rect) {
  screen.changed.Add(rect);
  if (screen.drawn != nullptr && !IsEmptyRect(CommonPart(rect, screen.drawn->area))) {
    screen.drawn.reset();
  }
}

DeviceCaps ScreenCaps() {
  return DeviceCaps{host::kDisplayWidth, host::kDisplayHeight, 32, 96, 96};
}

uint32_t* ScreenPixels() { return ScreenBitmap().pixels.data(); }

std::vector<RECT> TakeScreenChanges() { return ScreenBitmap().screen->changed.Take(); }

HDC CreateDisplayDC(POINT origin, const Region& clip) {
  auto* dc = new DeviceContext(DcKind::Display, &ScreenBitmap(), ScreenCaps());
  dc->origin = origin;
  dc->clipped = true;
  dc->clip = clip;
  Register(dc);
  return ToHandle(dc);
}

void SetDisplayDCClip(HDC hdc, const Region& clip) {
  DeviceContext* dc = FindDC(hdc);
  if (dc != nullptr && dc->dcKind == DcKind::Display) dc->clip = clip;
}

void DeleteDisplayDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (dc != nullptr && dc->dcKind == DcKind::Display) DestroyDC(dc);
}

bool IsDisplayDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc != nullptr && dc->dcKind == DcKind::Display;
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return;
  Bitmap& target = *dc->target;
  Pixel pixel = PixelFromColorRef(colour);
  if (target.monochrome) pixel = ToMonochrome(pixel);
  ForEachDrawable(*dc, ToDevice(*dc, rect), [&](const RECT& part) {
    for (LONG y = part.top; y < part.bottom; ++y) {
      std::fill(target.Row(y) + part.left, target.Row(y) + part.right, pixel);
    }
  });
}

}  // namespace gdi
