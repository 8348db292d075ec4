// page_sheet OUT.png PAGE.QL2...: all pages at a quarter of their size on one sheet, each in the
// grid cell of its page number (from its name, pNNNN), labelled with that number.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/pages/line_art.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr int kThumbWidth = pageart::kPageWidth / 4;
constexpr int kThumbHeight = pageart::kPageHeight / 4;
constexpr int kGap = 12;
constexpr int kLabelHeight = 24;

int PageNumber(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return base.size() > 1 && base[0] == 'p' ? std::atoi(base.c_str() + 1) : 0;
}

cairo_surface_t* PageSurface(const pageart::LineArt& art) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, art.width, art.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < art.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < art.width; ++x) row[x] = art.IsOutline(x, y) ? 0 : 0xFFFFFF;
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.png PAGE.QL2...\n", argv[0]);
    return 2;
  }
  const int cellWidth = kThumbWidth + kGap;
  const int cellHeight = kThumbHeight + kLabelHeight + kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, kColumns * cellWidth + kGap, kRows * cellHeight + kGap);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.82, 0.84, 0.88);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 16);
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const int number = PageNumber(argv[i]);
    std::vector<uint8_t> bytes;
    pageart::LineArt art;
    std::string error;
    if (number < 1 || number > kColumns * kRows || !pageart::ReadFileBytes(argv[i], &bytes) ||
        !pageart::DecodePageFile(bytes, &art, &error)) {
      std::fprintf(stderr, "page_sheet: skipping %s %s\n", argv[i], error.c_str());
      status = 1;
      continue;
    }
    const double left = kGap + (number - 1) % kColumns * cellWidth;
    const double top = kGap + (number - 1) / kColumns * cellHeight;
    cairo_surface_t* page = PageSurface(art);
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, double(kThumbWidth) / art.width, double(kThumbHeight) / art.height);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(page);
    const std::string label = std::to_string(number);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.c_str(), &extents);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
    cairo_move_to(cr, left + (kThumbWidth - extents.x_advance) / 2, top + kThumbHeight + 18);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(sheet, argv[1]) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "page_sheet: cannot write %s\n", argv[1]);
    status = 1;
  }
  cairo_surface_destroy(sheet);
  return status;
}
