// LoadCOL over arbitrary file bytes: no input may crash it, hang it, touch memory outside a
// buffer or allocate more than a page of 844 x 588 needs; a refused file leaves the page alone.
// A page it accepts is drawn to the screen of the recording host as the program shows it, and
// must be drawn, in the colours of its table.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "page/load_pages.h"
#include "page/page_geometry.h"

namespace {

std::string inputPath;
LoadPages* page = nullptr;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* directory = getenv("TMPDIR");
  std::string pattern = std::string(directory != nullptr ? directory : "/tmp") + "/pageXXXXXX";
  const int file = mkstemp(pattern.data());
  Require(file >= 0);
  close(file);
  inputPath = pattern;
  // The input file, and the copy of the last refused one that LoadCOL sets aside, go at the end.
  std::atexit([] {
    unlink(inputPath.c_str());
    unlink((inputPath + ".broken").c_str());
  });
  page = new LoadPages;
  page->InitPalette();
  // The screen and the recorded frame are made before the runs, by a first drawing: they are
  // larger than any allocation that a page needs.
  HDC screen = GetDC(NULL);
  Require(screen != NULL);
  SetPixel(screen, 0, 0, RGB(1, 2, 3));
  ReleaseDC(NULL, screen);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(inputPath.c_str(), "wb");
  Require(file != nullptr);
  Require(std::fwrite(data, 1, size, file) == size);
  std::fclose(file);

  const BITMAPFILEHEADER fileHeader = page->m_bmfhead;
  const MYBITMAPINFO info = page->m_bmp;
  const BYTE* pixels = page->m_lpDib;
  if (page->LoadCOL(inputPath.c_str()) == 1) {
    const BITMAPINFOHEADER& header = page->m_bmp.bmiHeader;
    Require(page->m_lpDib != nullptr);
    Require(header.biBitCount == 8 && header.biCompression == 0 && header.biSize == 40);
    Require(header.biWidth >= 424 && header.biWidth <= 844 && header.biWidth % 4 == 0);
    Require(header.biHeight >= 295 && header.biHeight <= 588);
    Require(header.biSizeImage == static_cast<DWORD>(header.biWidth * header.biHeight));
    Require(page->m_bmfhead.bfOffBits == 1078);
    // The buffer holds the whole page: its last byte is ours (the address sanitizer checks).
    volatile BYTE last = page->m_lpDib[header.biSizeImage - 1];
    (void)last;
    Require(page->ShowPicDib(NULL) == 1);
    // The first pixel of the top row, at the page's place on the screen.
    const RGBQUAD& colour =
        page->m_bmp.bmiColors[page->m_lpDib[(header.biHeight - 1) * header.biWidth]];
    HDC screen = GetDC(NULL);
    const COLORREF shown = GetPixel(screen, PAGE_LEFT, PAGE_TOP);
    ReleaseDC(NULL, screen);
    Require(shown == RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue));
  } else {
    Require(std::memcmp(&fileHeader, &page->m_bmfhead, sizeof fileHeader) == 0);
    Require(std::memcmp(&info, &page->m_bmp, sizeof info) == 0);
    Require(pixels == page->m_lpDib);
  }
  return 0;
}
