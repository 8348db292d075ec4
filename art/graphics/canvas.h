// An ARGB drawing surface with its cairo context, and the ways it leaves the program: as a 24-bit
// bitmap, as a PNG, or as straight (not premultiplied) pixels for the icon and cursor files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "art/graphics/bmp_file.h"

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Straight red, green, blue, alpha of one pixel.
  void Pixel(int x, int y, uint8_t rgba[4]) const;

  // The pixels as opaque colour; partly transparent pixels are taken over black.
  RgbImage ToRgb() const;
  // A part of the canvas, as opaque colour.
  RgbImage Crop(int x, int y, int w, int h) const;
  bool WritePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Copies an image onto a cairo context with its top left corner at (x, y), 1:1.
void PaintImage(cairo_t* cr, const RgbImage& image, double x, double y);
// Copies the w x h block at (sx, sy) of an image to (x, y), 1:1, as a block transfer does.
void PaintImagePart(cairo_t* cr, const RgbImage& image, int sx, int sy, int w, int h, double x,
                    double y);

// Writes an image in 24-bit bitmap form, creating the folders of the path; reports a failure on
// standard error.
bool SaveBitmap(const std::string& path, const RgbImage& image);
