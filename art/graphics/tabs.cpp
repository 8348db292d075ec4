// Tab bitmaps 91..98: tab t is a crayon box holding the 28 colours 28t + 1 .. 28t + 28 of the page
// palette, seven crayons standing out of the top and all 28 as little tiles on its front. The
// upper half is the normal look; the lower half, lit with a glow, the box lifted and its crayons
// pulled up, is the selected look.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/graphics/canvas.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"
#include "page/palette_colours.h"

namespace {

Colour PaintColour(int tab, int swatch) { return FromBytes(builtInColours[tab * 28 + swatch + 1]); }

double Saturation(Colour c) {
  const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  return high == 0 ? 0 : (high - low) / high;
}

// The boldest colour of the tab, for the box itself.
Colour BoxColour(int tab) {
  Colour best = PaintColour(tab, 0);
  double best_score = -1;
  for (int s = 0; s < kSwatchesPerTab; ++s) {
    const Colour c = PaintColour(tab, s);
    const double score = Saturation(c) * 0.7 + Luma(c) * 0.3;
    if (score > best_score) best = c, best_score = score;
  }
  // A tab of greys gets a warm crayon-box yellow instead.
  return best_score < 0.45 ? style::kYellow : best;
}

void DrawCrayon(cairo_t* cr, double x, double top, double bottom, Colour colour) {
  const double w = 6;
  cairo_move_to(cr, x, bottom);
  cairo_line_to(cr, x, top + 6);
  cairo_line_to(cr, x + w / 2 - 0.8, top);
  cairo_line_to(cr, x + w / 2 + 0.8, top);
  cairo_line_to(cr, x + w, top + 6);
  cairo_line_to(cr, x + w, bottom);
  cairo_close_path(cr);
  FillAndStroke(cr, colour, style::kInk, 1.2);
  // The paper wrapper's stripe and a glint on the tip.
  cairo_rectangle(cr, x + 0.6, top + 9, w - 1.2, 2);
  FillPath(cr, Darker(colour, 0.35));
  cairo_move_to(cr, x + 1.8, top + 6.5);
  cairo_line_to(cr, x + 2.6, top + 2.5);
  SetColour(cr, WithAlpha({1, 1, 1}, 0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The selected look: the whole pocket lit, brightest behind the box.
void DrawGlow(cairo_t* cr) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(kTabWidth / 2.0, kTabHeight * 0.55, 6,
                                                      kTabWidth / 2.0, kTabHeight * 0.55, 44);
  cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 0.92);
  cairo_pattern_add_color_stop_rgb(glow, 0.5, style::kGlow.r, style::kGlow.g, style::kGlow.b);
  cairo_pattern_add_color_stop_rgb(glow, 1, 1, 0.72, 0.16);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

void DrawTab(cairo_t* cr, int tab, bool selected) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kTabWidth, kTabHeight);
  cairo_clip(cr);
  PaintSlotFloor(cr, kTabWidth, kTabHeight);
  if (selected) DrawGlow(cr);
  const double lift = selected ? 2 : 0;
  const double box_top = 24 - lift, box_bottom = 61 - lift;
  // Shadow of the box on the floor.
  RoundedRectPath(cr, 6, box_top + 3, 51, box_bottom - box_top, 5);
  FillPath(cr, WithAlpha(style::kSlotShadow, selected ? 0.35 : 0.55));
  // Seven of its crayons, every fourth colour, standing at slightly different heights.
  const double pull = selected ? 3 : 0;
  for (int k = 0; k < 7; ++k) {
    const double top = 6 + (k % 2 == 0 ? 2 : 0) + (k % 3 == 1 ? 1.5 : 0) - lift - pull;
    DrawCrayon(cr, 6.5 + 7 * k, top, box_top + 4, PaintColour(tab, 1 + 4 * k - (k == 6)));
  }
  // The box, in the tab's boldest colour, with a white window showing all 28 colours.
  const Colour box = BoxColour(tab);
  RoundedRectPath(cr, 4, box_top, 52, box_bottom - box_top, 5);
  SetVerticalGradient(cr, box_top, Lighter(box, selected ? 0.45 : 0.25), box_bottom,
                      Darker(box, 0.15));
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  RoundedRectPath(cr, 7, box_top + 4, 46, 30, 3);
  FillAndStroke(cr, selected ? Hex(0xFFFFFF) : Hex(0xF4EEE2), WithAlpha(style::kInk, 0.8), 1);
  for (int s = 0; s < kSwatchesPerTab; ++s) {
    const int col = s % 7, row = s / 7;
    cairo_rectangle(cr, 9 + 6.2 * col, box_top + 6 + 6.6 * row, 5.2, 5.6);
    FillPath(cr, PaintColour(tab, s));
  }
  if (selected) {
    SparklePath(cr, 53, 8, 5.5);
    FillAndStroke(cr, {1, 1, 1}, Hex(0xE08A00), 1);
    SparklePath(cr, 6, 12, 3.5);
    FillAndStroke(cr, {1, 1, 1}, Hex(0xE08A00), 1);
  }
  cairo_restore(cr);
}

}  // namespace

bool GenerateTabs(const std::string& out_dir) {
  for (int tab = 0; tab < kTabCount; ++tab) {
    Canvas canvas(kTabWidth, 2 * kTabHeight);
    cairo_t* cr = canvas.cr();
    DrawTab(cr, tab, false);
    cairo_translate(cr, 0, kTabHeight);
    DrawTab(cr, tab, true);
    const std::string name = "/bitmaps/tab" + std::to_string(kFirstTabResource + tab) + ".bmp";
    if (!SaveBitmap(out_dir + name, canvas.ToRgb())) return false;
  }
  return true;
}
