// The page as printed: paper turned from light grey to white, inside a black margin.
#include <cstdint>

#include "page/load_pages.h"
#include "shell/base/diagnostics.h"

int LoadPages::PrintPicDibBottom(HDC printerDC, RECT rcDraw, RECT rcDrawTop) {
  LogMessage("rcDraw.left %i top %i right %i bottom %i", static_cast<int>(rcDraw.left),
             static_cast<int>(rcDraw.top), static_cast<int>(rcDraw.right),
             static_cast<int>(rcDraw.bottom));
  LogMessage("rcDrawTop.left %i top %i right %i bottom %i", static_cast<int>(rcDrawTop.left),
             static_cast<int>(rcDrawTop.top), static_cast<int>(rcDrawTop.right),
             static_cast<int>(rcDrawTop.bottom));

  const int width = m_bmp.bmiHeader.biWidth;
  const int height = m_bmp.bmiHeader.biHeight;
  const int printWidth = width + PRINT_MARGIN * 2;
  const int printHeight = height + PRINT_MARGIN * 2;
  const DWORD imageSize = static_cast<DWORD>(printWidth) * printHeight;
  // The margin is what stays of the zeroed buffer: OUTLINE_INDEX, black.
  if (ReplaceBuffer(m_lpDibPrint, imageSize) == nullptr) {
    LogMessage("LoadPages::PrintPicDibBottom : no memory for the print image");
    return 0;
  }
  LogMessage(
      "LoadPages::PrintPicDibBottom : m_lpDibPrint %i  imageSize %i  "
      "m_bmp.bmiHeader.biSizeImage %i",
      static_cast<int>(reinterpret_cast<intptr_t>(m_lpDibPrint)), static_cast<int>(imageSize),
      static_cast<int>(m_bmp.bmiHeader.biSizeImage));
  if (ReplaceBuffer(m_lpDibWork, m_bmp.bmiHeader.biSizeImage) == nullptr) {
    LogMessage("LoadPages::PrintPicDibBottom : no memory for the work image");
    return 0;
  }
  LogMessage("LoadPages::PrintPicDibBottom : ZeroMemory");
  if (m_lpDib == nullptr) {
    LogMessage("LoadPages::PrintPicDibBottom : !m_lpDib : no bitmap loaded");
    return 0;
  }

  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      const BYTE v = m_lpDib[j * width + i];
      m_lpDibWork[j * width + i] = v == BLANK_INDEX ? WHITE_INDEX : v;
    }
  }
  LogMessage("LoadPages::PrintPicDibBottom : CONVERT GREY TO WHITE");
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      m_lpDibPrint[printWidth * (j + PRINT_MARGIN) + (i + PRINT_MARGIN)] =
          m_lpDibWork[j * width + i];
    }
  }
  LogMessage("LoadPages::PrintPicDibBottom : COPY TO PRINTER DIB FOR BORDER");

  MYBITMAPINFO printHeader = m_bmp;
  printHeader.bmiHeader.biWidth = printWidth;
  printHeader.bmiHeader.biHeight = printHeight;
  printHeader.bmiHeader.biSizeImage = 0;
  LogMessage("LoadPages::PrintPicDibBottom : MODIFY BMP STRUCTURE");

  int nError =
      StretchDIBits(printerDC, rcDraw.left, rcDraw.top, rcDraw.right, rcDraw.bottom, 0, 0,
                    printWidth, printHeight, m_lpDibPrint,
                    reinterpret_cast<const BITMAPINFO*>(&printHeader), DIB_RGB_COLORS, SRCCOPY);
  if (nError == 0 || nError == static_cast<int>(GDI_ERROR)) {
    LogMessage(
        "LoadPages::PrintPicDibBottom :  ERROR3: StretchDIBits nError %i (lines) == biHeight %i ; "
        "GDI_ERROR %i",
        nError, printHeight, static_cast<int>(GDI_ERROR));
    return 0;
  }
  LogMessage(
      "LoadPages::PrintPicDibBottom : after StretchDIBits NO ERROR: LINES PRINTED: nError %i "
      "(lines) == biHeight %i ; GDI_ERROR %i",
      nError, printHeight, static_cast<int>(GDI_ERROR));
  return 1;
}
