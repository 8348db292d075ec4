// Swatch bitmaps 101..324: bitmap 100 + c shows paint colour c of the page palette as a round
// paint blob in a raised ring, normal on the left half, selected (glowing, with a gold ring and
// sparkles) on the right. The blob's middle is the palette colour exactly.
#include <cmath>
#include <string>

#include "art/graphics/canvas.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"
#include "page/palette_colours.h"

namespace {

const double kCentre = kSwatchSize / 2.0;
const double kRingRadius = 27;
const double kBlobRadius = 20.5;

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void SetDiagonalGradient(cairo_t* cr, double r, Colour lit, Colour shaded) {
  cairo_pattern_t* gradient =
      cairo_pattern_create_linear(kCentre - r, kCentre - r, kCentre + r, kCentre + r);
  cairo_pattern_add_color_stop_rgb(gradient, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, shaded.r, shaded.g, shaded.b);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
}

void DrawGlow(cairo_t* cr) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(kCentre, kCentre, kRingRadius - 2, kCentre,
                                                      kCentre, kSwatchSize * 0.62);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.35, style::kGlow.r, style::kGlow.g, style::kGlow.b,
                                    0.95);
  cairo_pattern_add_color_stop_rgba(glow, 1, style::kGlow.r, style::kGlow.g, style::kGlow.b, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

void DrawSwatch(cairo_t* cr, Colour paint, bool selected) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kSwatchSize, kSwatchSize);
  cairo_clip(cr);
  PaintSlotFloor(cr, kSwatchSize, kSwatchSize);
  if (selected) DrawGlow(cr);
  // Shadow of the ring on the floor.
  CirclePath(cr, kCentre + 1.5, kCentre + 2, kRingRadius + 0.5);
  FillPath(cr, WithAlpha(style::kSlotShadow, selected ? 0.3 : 0.5));
  // The raised ring, lit from the top left.
  CirclePath(cr, kCentre, kCentre, kRingRadius);
  if (selected) {
    SetDiagonalGradient(cr, kRingRadius, Hex(0xFFF8C0), Hex(0xF0A818));
  } else {
    SetDiagonalGradient(cr, kRingRadius, Hex(0xFFFFFF), Hex(0xC9BDA8));
  }
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, selected ? 2 : 1.5);
  cairo_stroke(cr);
  // The ring's inner wall slopes down to the paint: shaded at the top left, lit at the bottom
  // right.
  CirclePath(cr, kCentre, kCentre, kBlobRadius + 2.5);
  SetDiagonalGradient(cr, kBlobRadius + 2.5, selected ? Hex(0xB87A10) : Hex(0x9C8E78),
                      selected ? Hex(0xFFF3A0) : Hex(0xFFFFFF));
  cairo_fill(cr);
  // The paint: flat colour with a glint near its rim.
  CirclePath(cr, kCentre, kCentre, kBlobRadius);
  FillPath(cr, paint);
  CirclePath(cr, kCentre, kCentre, kBlobRadius);
  SetColour(cr, WithAlpha(style::kInk, 0.55));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, kCentre - 9, kCentre - 11);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 5.5, 3);
  CirclePath(cr, 0, 0, 1);
  cairo_restore(cr);
  FillPath(cr, WithAlpha({1, 1, 1}, 0.55));
  if (selected) {
    const double sparkles[][3] = {{8, 9, 6.5}, {56, 8, 4.5}, {57, 55, 5.5}, {7, 56, 3.5}};
    for (const auto& s : sparkles) {
      SparklePath(cr, s[0], s[1], s[2]);
      FillAndStroke(cr, {1, 1, 1}, Hex(0xE08A00), 1);
    }
  }
  cairo_restore(cr);
}

}  // namespace

bool GenerateSwatches(const std::string& out_dir) {
  for (int c = 1; c <= kPaintColourCount; ++c) {
    Canvas canvas(2 * kSwatchSize, kSwatchSize);
    cairo_t* cr = canvas.cr();
    const Colour paint = FromBytes(builtInColours[c]);
    DrawSwatch(cr, paint, false);
    cairo_translate(cr, kSwatchSize, 0);
    DrawSwatch(cr, paint, true);
    const std::string name = "/bitmaps/swatch" + std::to_string(kFirstColourResource + c) + ".bmp";
    if (!SaveBitmap(out_dir + name, canvas.ToRgb())) return false;
  }
  return true;
}
