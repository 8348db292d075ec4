#include "art/pages/rasterise.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "art/pages/page_check.h"
#include "art/pages/regions.h"

namespace pageart {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct ObjectDeleter {
  void operator()(void* o) const { g_object_unref(o); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Handle = std::unique_ptr<RsvgHandle, ObjectDeleter>;

std::string TakeMessage(GError* gerror) {
  std::string message = gerror ? gerror->message : "unknown error";
  g_clear_error(&gerror);
  return message;
}

}  // namespace

bool RasteriseSvg(const std::string& path, LineArt* art, std::string* error) {
  GError* gerror = nullptr;
  Handle handle(rsvg_handle_new_from_file(path.c_str(), &gerror));
  if (!handle) {
    *error = "cannot read " + path + ": " + TakeMessage(gerror);
    return false;
  }
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) ||
      width != kPageWidth || height != kPageHeight) {
    *error = path + ": the canvas must be width=\"844\" height=\"588\"";
    return false;
  }
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight));
  Context cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  const RsvgRectangle viewport = {0, 0, double(kPageWidth), double(kPageHeight)};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    *error = "cannot render " + path + ": " + TakeMessage(gerror);
    return false;
  }
  cairo_surface_flush(surface.get());

  *art = LineArt(kPageWidth, kPageHeight);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < kPageHeight; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < kPageWidth; ++x) {
      const uint32_t rgb = row[x];
      const int sum = (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
      art->Set(x, y, sum < 3 * 128);
    }
  }
  FillRegionsSmallerThan(art, kSpecklePixels);
  FillSlivers(art, kNarrowestRegion, kSliverPixels);
  return true;
}

bool WriteLineArtPng(const LineArt& art, const std::string& path) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, art.width, art.height));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < art.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < art.width; ++x) row[x] = art.IsOutline(x, y) ? 0 : 0xFFFFFF;
  }
  cairo_surface_mark_dirty(surface.get());
  return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pageart
