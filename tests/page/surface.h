// A memory DC holding a 1024 x 768 bitmap of the screen's kind, as drawing targets in tests.
#pragma once

#include "platform/winapi.h"

// A 1024 x 768 surface of the screen's kind, filled with one colour.
class Surface {
 public:
  explicit Surface(COLORREF fill) {
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    m_bitmap = CreateCompatibleBitmap(screen, 1024, 768);
    ReleaseDC(nullptr, screen);
    m_previous = SelectObject(m_dc, m_bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all = {0, 0, 1024, 768};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
  }
  ~Surface() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
};
