// The screen raster and the DCs that draw onto it.
#include "platform/gdi/display.h"

#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/screen.h"

namespace gdi {

Bitmap& ScreenBitmap() {
  static Bitmap* const screen = new Bitmap(kScreenWidth, kScreenHeight, false);  // starts black
  return *screen;
}

DeviceCaps ScreenCaps() { return DeviceCaps{kScreenWidth, kScreenHeight, 32, 96, 96}; }

uint32_t* ScreenPixels() { return ScreenBitmap().pixels.data(); }

void TakeScreenChangedRows(int& first, int& last) {
  Bitmap& screen = ScreenBitmap();
  first = screen.changedTop;
  last = screen.changedBottom - 1;
  screen.changedTop = screen.height;
  screen.changedBottom = 0;
}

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
