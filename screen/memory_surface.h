// An off-screen drawing surface: a memory DC with a compatible bitmap selected for its whole life.
#pragma once

#include "platform/winapi.h"

class MemorySurface {
 public:
  MemorySurface(HDC reference, int width, int height);
  virtual ~MemorySurface();

  HDC GetSurfaceDC() const { return m_hDC; }
  // Copies the whole surface to the target at (x, y).
  void BlitTo(HDC target, int x, int y) const;

 private:
  HDC m_hDC;
  HBITMAP m_hBitmap;
  int m_nWidth;
  int m_nHeight;
};
