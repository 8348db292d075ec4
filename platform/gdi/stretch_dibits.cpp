// StretchDIBits: a device-independent bitmap onto a DC.
#include <cstdint>
#include <limits>

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

using namespace gdi;

namespace {

bool FitsInt(int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

// As on Windows, the result is the number of rows of the DIB when any of the source rectangle
// lies in the image, even if the destination is clipped away, and 0 on failure
// (test: StretchDIBitsReturnsTheRowsOfTheImage). Mirroring (negative sizes) is not supported.
int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc,
                         int ySrc, int SrcWidth, int SrcHeight, const void* lpBits,
                         const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DibView dib;
  if (iUsage != DIB_RGB_COLORS || rop != SRCCOPY || !ReadDib(lpbmi, lpBits, dib) ||
      DestWidth <= 0 || DestHeight <= 0 || SrcWidth <= 0 || SrcHeight <= 0 ||
      !FitsInt(int64_t{xDest} + DestWidth) || !FitsInt(int64_t{yDest} + DestHeight) ||
      !FitsInt(int64_t{xSrc} + SrcWidth) || !FitsInt(int64_t{ySrc} + SrcHeight)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Windows measures ySrc from the bottom of the image, for a top-down DIB too unless the copy is
  // one to one from the origin (test: TopDownDibCountsRowsFromTheBottomWhenStretched).
  const bool fromTop =
      dib.topDown && xSrc == 0 && ySrc == 0 && SrcWidth == DestWidth && SrcHeight == DestHeight;
  const int64_t top = fromTop ? 0 : int64_t{dib.height} - ySrc - SrcHeight;
  if (!FitsInt(top) || !FitsInt(top + SrcHeight)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const SourceRect source{xSrc, static_cast<int>(top), SrcWidth, SrcHeight};
  if (!DrawDib(*dc, xDest, yDest, DestWidth, DestHeight, dib, source)) return 0;
  return dib.height;
}
