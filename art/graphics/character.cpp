#include "art/graphics/character.h"

#include <cmath>
#include <string>

#include "art/graphics/lettering.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"

namespace {

// The crayon is drawn in units: feet at y = 0, tip at y = -100, body 30 wide.
const double kUnitHeight = 100;

void DrawLimb(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 6.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xFFE0B8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void DrawHand(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 4.5, 0, 2 * M_PI);
  FillAndStroke(cr, {1, 1, 1}, style::kInk, 2);
}

void DrawFace(cairo_t* cr) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, side * 6.5, -46);
    cairo_scale(cr, 4.3, 5.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillAndStroke(cr, {1, 1, 1}, style::kInk, 1.6);
    cairo_arc(cr, side * 6.5 + 0.8, -45, 2.6, 0, 2 * M_PI);
    FillPath(cr, style::kInk);
    cairo_arc(cr, side * 6.5 + 1.8, -46.3, 0.9, 0, 2 * M_PI);
    FillPath(cr, {1, 1, 1});
    cairo_save(cr);
    cairo_translate(cr, side * 11, -36.5);
    cairo_scale(cr, 3.6, 2.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillPath(cr, WithAlpha(Hex(0xFF6F8A), 0.75));
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -40, 8, M_PI * 0.18, M_PI * 0.82);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void DrawCrayonBuddy(cairo_t* cr, double x, double y, double height, Colour colour,
                     const CrayonPose& pose) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, pose.tilt);
  cairo_scale(cr, height / kUnitHeight, height / kUnitHeight);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const Colour ink = style::kInk;
  // Legs and shoes.
  for (int side = -1; side <= 1; side += 2) {
    DrawLimb(cr, side * 6, -10, side * 7, -5, side * 8, -3);
    cairo_save(cr);
    cairo_translate(cr, side * 10, -2.5);
    cairo_scale(cr, 6.5, 3.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillAndStroke(cr, Darker(colour, 0.45), ink, 1.8);
  }
  // Arms: the left one waves, the right one rests on the hip.
  const double wave = pose.wave;
  const double hand_x = -27 - 4 * wave, hand_y = -40 - 26 * wave;
  DrawLimb(cr, -14, -38, -26, -34 - 6 * wave, hand_x, hand_y);
  DrawHand(cr, hand_x, hand_y);
  DrawLimb(cr, 14, -38, 26, -34, 22, -24);
  DrawHand(cr, 22, -24);
  // The crayon: body, cone and tip, then the paper wrapper with its stripes.
  const double half = 15;
  cairo_move_to(cr, -half, -10);
  cairo_line_to(cr, -half, -70);
  cairo_line_to(cr, -4, -97);
  cairo_curve_to(cr, -2, -101, 2, -101, 4, -97);
  cairo_line_to(cr, half, -70);
  cairo_line_to(cr, half, -10);
  cairo_curve_to(cr, half, -5, -half, -5, -half, -10);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(-half, 0, half, 0);
  const Colour lit = Lighter(colour, 0.3), dark = Darker(colour, 0.18);
  cairo_pattern_add_color_stop_rgb(shade, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.45, colour.r, colour.g, colour.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, shade);
  cairo_pattern_destroy(shade);
  cairo_fill_preserve(cr);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // Wrapper.
  cairo_rectangle(cr, -half, -62, 2 * half, 44);
  FillAndStroke(cr, Lighter(colour, 0.72), ink, 2);
  for (double stripe : {-59.0, -23.0}) {
    cairo_move_to(cr, -half, stripe);
    for (int i = 1; i <= 6; ++i) {
      cairo_line_to(cr, -half + 5 * i, stripe + (i % 2 == 0 ? 0 : 2.2));
    }
    SetColour(cr, colour);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  // Where the cone meets the body, and a glint down the side.
  cairo_move_to(cr, -half + 3, -72);
  cairo_line_to(cr, -6, -90);
  SetColour(cr, WithAlpha({1, 1, 1}, 0.55));
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  DrawFace(cr);
  cairo_restore(cr);
}

void DrawPlayfulLetters(cairo_t* cr, const char* text, double cx, double cy, double size) {
  const Colour colours[] = {style::kRed,  style::kOrange, style::kYellow, style::kGreen,
                            style::kBlue, style::kPurple, style::kPink};
  SelectFont(cr, Typeface::kSansBold, size);
  const std::string all = text;
  cairo_text_extents_t whole;
  cairo_text_extents(cr, all.c_str(), &whole);
  double pen = cx - whole.x_advance / 2;
  // A white ring round each letter and a thinner ink ring round that, narrow enough to leave the
  // holes of letters such as "o" open.
  const double white = size * 0.045, ink = size * 0.035;
  // Three passes over the letters: the ink outlines, the white outlines, the letters; so that a
  // neighbour's outline never covers a letter.
  for (int pass = 0; pass < 3; ++pass) {
    double x = pen;
    int colour = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string letter = all.substr(i, 1);
      cairo_text_extents_t extents;
      cairo_text_extents(cr, letter.c_str(), &extents);
      if (letter != " ") {
        cairo_save(cr);
        const double rock = (i % 2 == 0 ? -1 : 1) * 0.07;
        const double bob = (i % 3 == 1 ? -1 : 1) * size * 0.03;
        cairo_translate(cr, x + extents.x_advance / 2, cy + bob);
        cairo_rotate(cr, rock);
        cairo_move_to(cr, -extents.x_advance / 2, size * 0.36);
        cairo_text_path(cr, letter.c_str());
        cairo_restore(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (pass == 0) {
          SetColour(cr, style::kInk);
          cairo_set_line_width(cr, 2 * (white + ink));
          cairo_stroke(cr);
        } else if (pass == 1) {
          SetColour(cr, {1, 1, 1});
          cairo_set_line_width(cr, 2 * white);
          cairo_stroke(cr);
        } else {
          const Colour c = colours[colour++ % 7];
          SetColour(cr, c);
          cairo_fill(cr);
        }
      }
      x += extents.x_advance;
    }
  }
}
