// What the window manager (platform/user) needs of GDI: the one screen that every window is painted
// into, of the size the host's display shows (host/display.h), and device contexts that draw onto
// a window's part of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/windef.h"

namespace gdi {

// The screen's pixels, 0x00RRGGBB, rows top-down, host::kDisplayWidth per row.
uint32_t* ScreenPixels();

// The rectangles of the screen drawn on since the last call (they may overlap); none when
// nothing was. A DIB drawn again where the screen shows it counts only the bytes that changed
// (drawn_dib.h). The window manager presents the screen when some were.
std::vector<RECT> TakeScreenChanges();

// A DC that draws onto the screen: logical (0, 0) is `origin` on the screen and drawing is
// clipped to `clip` (screen coordinates). Freed with DeleteDisplayDC, never with DeleteDC.
HDC CreateDisplayDC(POINT origin, const Region& clip);
void SetDisplayDCClip(HDC dc, const Region& clip);
void DeleteDisplayDC(HDC dc);
bool IsDisplayDC(HDC dc);

// Drawing for the platform's own boxes (message boxes, dialogs it draws itself).
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// Draws UTF-8 text in DejaVu Sans, wrapped to the rectangle's width and centred in it.
void DrawTextBlock(HDC dc, const RECT& rect, const char* text, int pixelHeight, bool bold,
                   COLORREF colour);
// The size DrawTextBlock gives the text when wrapped to `maxWidth` (0: only at line feeds).
SIZE MeasureTextBlock(const char* text, int pixelHeight, bool bold, int maxWidth);

}  // namespace gdi
