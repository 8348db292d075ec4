#include "art/graphics/lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

const char* FontFile(Typeface typeface) {
  switch (typeface) {
    case Typeface::kSans:
      return QUILLO_FONT_DIR "/DejaVuSans.ttf";
    case Typeface::kSansBold:
      return QUILLO_FONT_DIR "/DejaVuSans-Bold.ttf";
    case Typeface::kCondensedBold:
      return QUILLO_FONT_DIR "/DejaVuSansCondensed-Bold.ttf";
  }
  return "";
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) created = nullptr;
    return created;
  }();
  return library;
}

}  // namespace

cairo_font_face_t* FontFace(Typeface typeface) {
  static std::map<Typeface, cairo_font_face_t*> faces;
  auto found = faces.find(typeface);
  if (found != faces.end()) return found->second;
  FT_Face ft_face = nullptr;
  if (Library() == nullptr || FT_New_Face(Library(), FontFile(typeface), 0, &ft_face) != 0) {
    // Lettering in some other font would change the pictures: stop the build step instead.
    std::fprintf(stderr, "cannot read the font %s (package fonts-dejavu-core)\n",
                 FontFile(typeface));
    std::exit(1);
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
  faces[typeface] = face;
  return face;
}

void SelectFont(cairo_t* cr, Typeface typeface, double size) {
  cairo_set_font_face(cr, FontFace(typeface));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double InkWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.width;
}

double FittingSize(cairo_t* cr, Typeface typeface, const std::string& text, double max_size,
                   double width) {
  double size = max_size;
  for (; size > 4; size -= 0.5) {
    SelectFont(cr, typeface, size);
    if (InkWidth(cr, text) <= width) break;
  }
  return size;
}

void DrawCentredText(cairo_t* cr, const std::string& text, double cx, double cy,
                     const TextStyle& style) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double x = cx - extents.width / 2 - extents.x_bearing;
  const double y = cy - extents.height / 2 - extents.y_bearing;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (style.outline_width > 0) {
    SetColour(cr, style.outline);
    cairo_set_line_width(cr, style.outline_width * 2);
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}
