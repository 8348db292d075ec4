#include "art/graphics/canvas.h"

#include <cstdio>
#include <filesystem>

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::Pixel(int x, int y, uint8_t rgba[4]) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint32_t argb = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x];
  const uint32_t alpha = argb >> 24;
  const uint32_t premultiplied[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
  for (int i = 0; i < 3; ++i) {
    rgba[i] = alpha == 0 ? 0 : uint8_t((premultiplied[i] * 255 + alpha / 2) / alpha);
  }
  rgba[3] = uint8_t(alpha);
}

RgbImage Canvas::ToRgb() const { return Crop(0, 0, width_, height_); }

RgbImage Canvas::Crop(int x0, int y0, int w, int h) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y0 + y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = row[x0 + x];
      uint8_t* p = image.At(x, y);
      p[0] = (argb >> 16) & 0xFF;
      p[1] = (argb >> 8) & 0xFF;
      p[2] = argb & 0xFF;
    }
  }
  return image;
}

bool Canvas::WritePng(const std::string& path) const {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

void PaintImage(cairo_t* cr, const RgbImage& image, double x, double y) {
  PaintImagePart(cr, image, 0, 0, image.width, image.height, x, y);
}

void PaintImagePart(cairo_t* cr, const RgbImage& image, int sx, int sy, int w, int h, double x,
                    double y) {
  cairo_surface_t* source =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  cairo_surface_flush(source);
  unsigned char* data = cairo_image_surface_get_data(source);
  const int stride = cairo_image_surface_get_stride(source);
  for (int row = 0; row < image.height; ++row) {
    uint32_t* out = reinterpret_cast<uint32_t*>(data + size_t(row) * stride);
    for (int col = 0; col < image.width; ++col) {
      const uint8_t* p = image.At(col, row);
      out[col] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  }
  cairo_surface_mark_dirty(source);
  cairo_save(cr);
  cairo_set_source_surface(cr, source, x - sx, y - sy);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(source);
}

bool SaveBitmap(const std::string& path, const RgbImage& image) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (WriteBmp24(path, image)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}
