#include "screen/memory_surface.h"

MemorySurface::MemorySurface(HDC reference, int width, int height)
    : m_hDC(CreateCompatibleDC(reference)),
      m_hBitmap(CreateCompatibleBitmap(reference, width, height)),
      m_nWidth(width),
      m_nHeight(height) {
  SelectObject(m_hDC, m_hBitmap);
}

MemorySurface::~MemorySurface() {
  // The DC goes first, so that the bitmap is no longer selected when it is deleted.
  DeleteDC(m_hDC);
  DeleteObject(m_hBitmap);
}

void MemorySurface::BlitTo(HDC target, int x, int y) const {
  BitBlt(target, x, y, m_nWidth, m_nHeight, m_hDC, 0, 0, SRCCOPY);
}
