// Drawing targets for the tests: the screen's DC, and memory DCs holding a bitmap of their own.
#pragma once

#include "platform/winapi.h"
#ifndef _WIN32
#include "platform/gdi/display.h"
#endif

// A DC for the whole screen, released when it goes out of scope.
class ScreenDC {
 public:
#ifdef _WIN32
  ScreenDC() : dc_(GetDC(nullptr)) {}
  ~ScreenDC() { ReleaseDC(nullptr, dc_); }
#else
  ScreenDC() : dc_(gdi::CreateDisplayDC(POINT{0, 0}, gdi::Region(RECT{0, 0, 1024, 768}))) {}
  ~ScreenDC() { gdi::DeleteDisplayDC(dc_); }
#endif
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// A memory DC with a new bitmap compatible with the screen (32 bits per pixel) selected.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)), width_(width), height_(height) {
    ScreenDC screen;
    bitmap_ = CreateCompatibleBitmap(screen.Get(), width, height);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }

  void Fill(COLORREF colour) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) SetPixel(dc_, x, y, colour);
    }
  }

 private:
  HDC dc_;
  int width_;
  int height_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};
