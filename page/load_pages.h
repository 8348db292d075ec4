// The page image: the one colouring page on the screen, its file headers, its pixels (one colour
// index per pixel) and the scratch buffers of the clear and of printing.
#pragma once

#include "page/page_walk.h"
#include "platform/winapi.h"

// The page file's type tag: the bytes "Q2" where an ordinary bitmap file has "BM".
const WORD BFTYPE = 0x3251;

// Colour indices with fixed meanings; 1..224 are the paint colours.
const BYTE OUTLINE_INDEX = 0;  // line art: never filled, cleared or crossed
const BYTE WHITE_INDEX = 56;   // pure white, which paper prints as
const BYTE BLANK_INDEX = 225;  // unpainted paper, light grey on screen

// Black frame around the printed page, in image pixels on each side.
const int PRINT_MARGIN = 6;

// The header and the 256-entry colour table that follow the file header, read and written whole.
struct MYBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};
static_assert(sizeof(MYBITMAPINFO) == 1064, "MYBITMAPINFO is stored as 1064 bytes");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is stored as 14 bytes");

class LoadPagesBase {
 public:
  virtual ~LoadPagesBase() {}
};

class LoadPages : public LoadPagesBase {
 public:
  LoadPages();
  ~LoadPages() override;

  // Builds pagePalette and makes it the colour table. Always 1.
  int InitPalette();

  // Reads a page file; 0 leaves the page image as it was.
  int LoadCOL(LPCSTR fileName);
  // Writes the page to its file, replacing it only once the whole page is written.
  int SaveBMP(LPCSTR fileName);

  // Draws the page 1:1 at (90, 90) of the DC; 0 when no page is loaded or drawing fails.
  int DrawPicDib(HDC dc);
  // Draws the page straight into the window.
  int ShowPicDib(HWND window);

  // 1 when (x, y) is on the page and its pixel is neither outline nor the colour.
  int IsPointOnDIBFillLocation(int x, int y, int colour);
  // Animated flood fill of the region at (x, y) with a colour index, with its sounds; marks the
  // page painted.
  void FillPicDib(HWND window, int x, int y, int colour);
  // Animated clear of every colour off the page, in a diamond growing from its centre; marks the
  // page cleared.
  void ClearPicDib(HWND window);
  // Called from a message handled while a fill or a clear runs: takes the rest of its walk at
  // once, with no frame, and leaves the animation nothing more to do.
  void FinishPageWork();

  // The cleared mark, stored in the file header: 1 after a clear, 0 after a fill.
  WORD IsCleared() const { return m_bmfhead.bfReserved1; }
  void MarkCleared() { m_bmfhead.bfReserved1 = 1; }
  void MarkPainted() { m_bmfhead.bfReserved1 = 0; }

  // Writes the page as a PNG picture, pixel for pixel as the screen shows it but with the paper
  // white, titled `title` in the file; the file at `fileName` is replaced only once the whole
  // picture is written. 0 with the reason logged and left as the last error.
  int SavePicture(LPCSTR fileName, LPCSTR title);

  // Builds the print image (paper white, black margin) and stretches it into rcDraw, whose right
  // and bottom hold the width and height. rcDrawTop is only logged.
  int PrintPicDibBottom(HDC printerDC, RECT rcDraw, RECT rcDrawTop);

  // The page's state, as the file holds it (see page_file.cpp).
  BITMAPFILEHEADER m_bmfhead;
  MYBITMAPINFO m_bmp;
  BYTE* m_lpDib;       // width x height colour indices, bottom row first, no row padding
  BYTE* m_lpDibWork;   // biSizeImage bytes: the clear's mask, or the page with paper white
  BYTE* m_lpDibPrint;  // the bordered print image, (width + 12) x (height + 12)

 private:
  LoadPages(const LoadPages&) = delete;
  LoadPages& operator=(const LoadPages&) = delete;

  // Makes `walk` the running one for its scope.
  class RunningWalk {
   public:
    RunningWalk(LoadPages& page, PageWalk& walk) : m_page(page) { m_page.m_runningWalk = &walk; }
    ~RunningWalk() { m_page.m_runningWalk = nullptr; }
    RunningWalk(const RunningWalk&) = delete;
    RunningWalk& operator=(const RunningWalk&) = delete;

   private:
    LoadPages& m_page;
  };

  PageWalk* m_runningWalk;  // the fill's or the clear's while one runs

  static void FreeBuffer(BYTE*& buffer);
  // Frees the buffer, then allocates a zeroed one of that size; null if it cannot be had.
  static BYTE* ReplaceBuffer(BYTE*& buffer, DWORD size);
};

// The single page image, constructed on first use and destroyed at exit.
LoadPages& GetLoadPages();

// Holds a window's device context for one scope.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : m_hDC(GetDC(window)), m_hWnd(window) {}
  ~WindowDC() {
    if (m_hDC != nullptr) ReleaseDC(m_hWnd, m_hDC);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC m_hDC;
  HWND m_hWnd;
};
