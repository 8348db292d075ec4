// FillRect and the system colours.
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

// Windows' classic scheme.
DWORD WINAPI GetSysColor(int nIndex) {
  static constexpr COLORREF kColours[] = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
      RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
      RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
      RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
      RGB(255, 255, 225),
  };
  if (nIndex < 0 || nIndex >= static_cast<int>(sizeof kColours / sizeof kColours[0])) return 0;
  return kColours[nIndex];
}

// As on Windows, the brush may also be a system colour index plus one.
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (lprc == nullptr || hbr == nullptr) return 0;
  const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(hbr);
  COLORREF colour;
  if (value <= COLOR_INFOBK + 1) {
    colour = GetSysColor(static_cast<int>(value) - 1);
  } else {
    LOGBRUSH brush;
    if (GetObjectA(hbr, sizeof brush, &brush) != sizeof brush) return 0;
    if (brush.lbStyle == BS_NULL) return 1;
    colour = brush.lbColor;
  }
  gdi::FillSolid(hDC, *lprc, colour);
  return 1;
}
