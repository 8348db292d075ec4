#include "screen/composition.h"

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "screen/controls.h"
#include "screen/memory_surface.h"
#include "shell/base/diagnostics.h"
#include "shell/base/shared.h"

#define BAND 90  // width of the frame's bands
#define TITLE_X 414
#define TITLE_Y 705
#define TITLE_WIDTH 196
#define TITLE_HEIGHT 40

void DrawBorder(HDC target) {
  HDC composed = CreateCompatibleDC(target);
  HDC strip = CreateCompatibleDC(target);
  HBITMAP HBMSave = CreateCompatibleBitmap(target, SCREEN_WIDTH, SCREEN_HEIGHT);
  SelectObject(composed, HBMSave);

  SelectObject(strip, topBottomBorder);
  BitBlt(composed, 0, 0, SCREEN_WIDTH, BAND, strip, 0, 0, SRCCOPY);
  BitBlt(composed, 0, PAGE_BOTTOM, SCREEN_WIDTH, BAND, strip, 0, BAND, SRCCOPY);

  SelectObject(strip, leftRightBorder);
  BitBlt(composed, 0, BAND, BAND, PAGE_HEIGHT, strip, 0, 0, SRCCOPY);
  BitBlt(composed, PAGE_RIGHT, BAND, BAND, PAGE_HEIGHT, strip, BAND, 0, SRCCOPY);

  BitBlt(target, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, composed, 0, 0, SRCCOPY);

  DeleteDC(composed);
  DeleteDC(strip);
  // "Drawbrdr" is the program's fixed text for this assertion, spelt as it always was.
  if (!DeleteObject(HBMSave)) ReportAssert("DeleteObject ( HBMSave )", "Drawbrdr", 112);
}

void DrawPageTitle(HDC target, HDC memory, int titleIndex) {
  BitBlt(target, TITLE_X, TITLE_Y, TITLE_WIDTH, TITLE_HEIGHT, memory, 0, TITLE_HEIGHT * titleIndex,
         SRCCOPY);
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
