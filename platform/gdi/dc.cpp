// Device contexts: creation, selection of objects and drawing attributes.
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/kernel.h"

using namespace gdi;

// A new memory DC holds the 1 x 1 monochrome default bitmap, as on Windows
// (test: MemoryDcStartsWithMonochromeDefault).
HDC WINAPI CreateCompatibleDC(HDC hdc) {
  DeviceCaps caps = ScreenCaps();
  if (hdc != nullptr) {
    DeviceContext* reference = FindDC(hdc);
    if (reference == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    caps = reference->caps;
  }
  auto* dc = new DeviceContext(DcKind::Memory, DefaultBitmap(), caps);
  Register(dc);
  return ToHandle(dc);
}

// A DC from GetDC or BeginPaint is released by the window manager, never deleted here.
BOOL WINAPI DeleteDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || dc->dcKind == DcKind::Display) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DestroyDC(dc);
  return TRUE;
}

// A bitmap goes into one memory DC at a time; the default bitmap into any number
// (test: BitmapIsSelectedIntoOneDcAtATime).
static HGDIOBJ SelectBitmap(DeviceContext& dc, Bitmap& bitmap) {
  if (dc.dcKind != DcKind::Memory) return nullptr;
  Bitmap* previous = dc.target;
  if (previous == &bitmap) return ToHandle(previous);
  if (bitmap.selectedInto != nullptr) return nullptr;
  if (previous != DefaultBitmap()) previous->selectedInto = nullptr;
  if (&bitmap != DefaultBitmap()) bitmap.selectedInto = &dc;
  dc.target = &bitmap;
  return ToHandle(previous);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (Bitmap* bitmap = FindBitmap(h)) return SelectBitmap(*dc, *bitmap);
  if (Brush* brush = FindBrush(h)) {
    Brush* previous = dc->brush;
    ReplaceBrush(*dc, brush);
    return ToHandle(previous);
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return nullptr;
  if (type == OBJ_BRUSH) return ToHandle(dc->brush);
  if (type == OBJ_BITMAP && dc->dcKind == DcKind::Memory) return ToHandle(dc->target);
  return nullptr;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

int WINAPI GetBkMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc == nullptr ? 0 : dc->bkMode;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->bkColour;
  dc->bkColour = color;
  return previous;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const COLORREF previous = dc->textColour;
  dc->textColour = color;
  return previous;
}

int WINAPI SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = dc->stretchMode;
  dc->stretchMode = mode;
  return previous;
}

int WINAPI GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc == nullptr ? 0 : dc->stretchMode;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  switch (index) {
    case HORZRES:
      return dc->caps.horzRes;
    case VERTRES:
      return dc->caps.vertRes;
    case BITSPIXEL:
      return dc->caps.bitsPixel;
    case PLANES:
      return 1;
    case LOGPIXELSX:
      return dc->caps.logPixelsX;
    case LOGPIXELSY:
      return dc->caps.logPixelsY;
    case PHYSICALWIDTH:
      return dc->caps.physicalWidth;
    case PHYSICALHEIGHT:
      return dc->caps.physicalHeight;
    case PHYSICALOFFSETX:
      return dc->caps.physicalOffsetX;
    case PHYSICALOFFSETY:
      return dc->caps.physicalOffsetY;
    default:
      return 0;
  }
}
