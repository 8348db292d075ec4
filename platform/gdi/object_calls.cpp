// Bitmaps, brushes and stock objects: creation, description and deletion.
#include <cstring>
#include <memory>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/kernel.h"

using namespace gdi;

// A bitmap compatible with a memory DC has the format of the bitmap selected into it, so one
// made for a new memory DC (holding the default bitmap) is monochrome, as on Windows; with a zero
// size it is the default bitmap itself (tests: CompatibleBitmapTakesTheSelectedFormat,
// ZeroSizeGivesTheOnePixelMonochromeBitmap).
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (cx == 0 || cy == 0) return ToHandle(DefaultBitmap());
  const bool monochrome = dc->dcKind == DcKind::Memory && dc->target->monochrome;
  std::unique_ptr<Bitmap> bitmap = AllocateBitmap(cx, cy, monochrome);
  return bitmap == nullptr ? nullptr : AdoptBitmap(std::move(bitmap));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  auto* brush = new Brush(BS_SOLID, color);
  Register(brush);
  return ToHandle(brush);
}

HGDIOBJ WINAPI GetStockObject(int i) {
  Brush* brush = StockBrush(i);
  return brush == nullptr ? nullptr : ToHandle(brush);
}

// Deleting a stock object succeeds and does nothing; a bitmap selected into a DC is not deleted;
// a brush selected into a DC is freed when the last DC lets it go, as on Windows
// (tests: DeleteObjectRules, BrushDeletedWhileSelectedIsFreedWhenReleased).
BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  if (Bitmap* bitmap = FindBitmap(ho)) {
    if (bitmap->stock) return TRUE;
    if (bitmap->selectedInto != nullptr) return FALSE;
    Unregister(bitmap);
    delete bitmap;
    return TRUE;
  }
  if (Brush* brush = FindBrush(ho)) {
    if (brush->stock) return TRUE;
    if (brush->selections > 0) {
      brush->deletePending = true;
      return TRUE;
    }
    Unregister(brush);
    delete brush;
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

// BITMAP for a bitmap (rows of whole 16-bit words, no bits pointer), LOGBRUSH for a brush; with
// no buffer, the size that would be written (test: GetObjectDescribesBitmapsAndBrushes).
int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
  if (Bitmap* bitmap = FindBitmap(h)) {
    if (pv == nullptr) return sizeof(BITMAP);
    if (c < static_cast<int>(sizeof(BITMAP))) return 0;
    const int bitsPixel = bitmap->monochrome ? 1 : 32;
    BITMAP description{};
    description.bmWidth = bitmap->width;
    description.bmHeight = bitmap->height;
    description.bmWidthBytes = (bitmap->width * bitsPixel + 15) / 16 * 2;
    description.bmPlanes = 1;
    description.bmBitsPixel = static_cast<WORD>(bitsPixel);
    std::memcpy(pv, &description, sizeof description);
    return sizeof(BITMAP);
  }
  if (Brush* brush = FindBrush(h)) {
    if (pv == nullptr) return sizeof(LOGBRUSH);
    const LOGBRUSH description{brush->style, brush->colour, 0};
    const int count =
        c < static_cast<int>(sizeof(LOGBRUSH)) ? c : static_cast<int>(sizeof(LOGBRUSH));
    if (count <= 0) return 0;
    std::memcpy(pv, &description, static_cast<size_t>(count));
    return count;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}
