#include "screen/composition.h"

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "screen/controls.h"
#include "screen/memory_surface.h"
#include "screen/screen_layout.h"
#include "shell/base/diagnostics.h"
#include "shell/base/shared.h"

void DrawBorder(HDC target) {
  HDC composed = CreateCompatibleDC(target);
  HDC strip = CreateCompatibleDC(target);
  HBITMAP HBMSave = CreateCompatibleBitmap(target, SCREEN_WIDTH, SCREEN_HEIGHT);
  SelectObject(composed, HBMSave);

  SelectObject(strip, topBottomBorder);
  BitBlt(composed, 0, 0, SCREEN_WIDTH, FRAME_BAND, strip, 0, 0, SRCCOPY);
  BitBlt(composed, 0, PAGE_BOTTOM, SCREEN_WIDTH, FRAME_BAND, strip, 0, FRAME_BAND, SRCCOPY);

  SelectObject(strip, leftRightBorder);
  BitBlt(composed, 0, FRAME_BAND, FRAME_BAND, PAGE_HEIGHT, strip, 0, 0, SRCCOPY);
  BitBlt(composed, PAGE_RIGHT, FRAME_BAND, FRAME_BAND, PAGE_HEIGHT, strip, FRAME_BAND, 0, SRCCOPY);

  BitBlt(target, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, composed, 0, 0, SRCCOPY);

  DeleteDC(composed);
  DeleteDC(strip);
  // "Drawbrdr" is the program's fixed text for this assertion, spelt as it always was.
  if (!DeleteObject(HBMSave)) ReportAssert("DeleteObject ( HBMSave )", "Drawbrdr", 112);
}

void DrawPageTitle(HDC target, HDC memory, int titleIndex) {
  BitBlt(target, TITLE_TILE.x, TITLE_TILE.y, TITLE_TILE.width, TITLE_TILE.height, memory, 0,
         TITLE_TILE.height * titleIndex, SRCCOPY);
}

void ComposeScreen(HWND window, HDC paintDC, int titleIndex) {
  DestroyIntroButton();
  EnableWindow(window, FALSE);
  {
    MemorySurface surface(paintDC, SCREEN_WIDTH, SCREEN_HEIGHT);
    HDC surfaceDC = surface.GetSurfaceDC();
    DrawBorder(surfaceDC);
    GetLoadPages().DrawPicDib(surfaceDC);

    HDC titles = CreateCompatibleDC(paintDC);
    SelectObject(titles, titleStrip);
    DrawPageTitle(surfaceDC, titles, titleIndex);
    surface.BlitTo(paintDC, 0, 0);
    DeleteDC(titles);

    // A fill, a clear or a dialog that pumped this paint gives the window back itself.
    if (!mainWindowHeld) EnableWindow(window, TRUE);
    FlushInput(window);
    if (!mainWindowHeld) SetFocus(window);
  }
}
