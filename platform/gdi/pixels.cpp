// Single pixels.
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"

using namespace gdi;

// Outside the target or its clip region a pixel reads as CLR_INVALID, as on Windows
// (test: GetPixelOutsideTheClipIsInvalid).
COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const POINT device{x + dc->origin.x, y + dc->origin.y};
  if (!IsDrawable(*dc, device)) return CLR_INVALID;
  return ColorRefFromPixel(dc->target->Row(device.y)[device.x]);
}

// Returns the colour the pixel took (black or white on a monochrome bitmap), or CLR_INVALID.
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const POINT device{x + dc->origin.x, y + dc->origin.y};
  if (!IsDrawable(*dc, device)) return CLR_INVALID;
  Pixel pixel = PixelFromColorRef(color);
  if (dc->target->monochrome) pixel = ToMonochrome(pixel);
  dc->target->Row(device.y)[device.x] = pixel;
  dc->target->NoteChanged(RECT{device.x, device.y, device.x + 1, device.y + 1});
  return ColorRefFromPixel(pixel);
}
