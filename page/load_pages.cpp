#include "page/load_pages.h"

#include <cstring>
#include <new>

#include "page/page_geometry.h"
#include "shell/base/diagnostics.h"

LoadPages::LoadPages()
    : m_lpDib(nullptr), m_lpDibWork(nullptr), m_lpDibPrint(nullptr), m_runningWalk(nullptr) {
  std::memset(&m_bmfhead, 0, sizeof m_bmfhead);
  std::memset(&m_bmp, 0, sizeof m_bmp);
}

void LoadPages::FinishPageWork() {
  if (m_runningWalk != nullptr) m_runningWalk->RunToEnd();
}

LoadPages::~LoadPages() {
  FreeBuffer(m_lpDib);
  FreeBuffer(m_lpDibWork);
  FreeBuffer(m_lpDibPrint);
}

void LoadPages::FreeBuffer(BYTE*& buffer) {
  delete[] buffer;
  buffer = nullptr;
}

BYTE* LoadPages::ReplaceBuffer(BYTE*& buffer, DWORD size) {
  FreeBuffer(buffer);
  buffer = new (std::nothrow) BYTE[size]();
  return buffer;
}

LoadPages& GetLoadPages() {
  static LoadPages pages;
  return pages;
}

int LoadPages::DrawPicDib(HDC dc) {
  if (m_lpDib == nullptr) return 0;
  const int width = m_bmp.bmiHeader.biWidth;
  const int height = m_bmp.bmiHeader.biHeight;
  int lines = StretchDIBits(dc, PAGE_LEFT, PAGE_TOP, width, height, 0, 0, width, height, m_lpDib,
                            reinterpret_cast<const BITMAPINFO*>(&m_bmp), DIB_RGB_COLORS, SRCCOPY);
  if (lines == static_cast<int>(GDI_ERROR)) {
    LogLastError();
    return 0;
  }
  return 1;
}

int LoadPages::ShowPicDib(HWND window) {
  WindowDC windowDC(window);
  return DrawPicDib(windowDC.m_hDC);
}
