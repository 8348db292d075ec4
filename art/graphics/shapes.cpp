#include "art/graphics/shapes.h"

#include <cmath>

#include "art/graphics/style.h"

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double r = std::fmin(radius, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void SparklePath(cairo_t* cr, double cx, double cy, double radius) {
  const double waist = radius * 0.22;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - radius);
  cairo_curve_to(cr, cx + waist * 0.3, cy - waist, cx + waist, cy - waist * 0.3, cx + radius, cy);
  cairo_curve_to(cr, cx + waist, cy + waist * 0.3, cx + waist * 0.3, cy + waist, cx, cy + radius);
  cairo_curve_to(cr, cx - waist * 0.3, cy + waist, cx - waist, cy + waist * 0.3, cx - radius, cy);
  cairo_curve_to(cr, cx - waist, cy - waist * 0.3, cx - waist * 0.3, cy - waist, cx, cy - radius);
  cairo_close_path(cr);
}

void FillPath(cairo_t* cr, Colour fill) {
  SetColour(cr, fill);
  cairo_fill(cr);
}

void FillAndStroke(cairo_t* cr, Colour fill, Colour outline, double line_width) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, outline);
  cairo_set_line_width(cr, line_width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void SetVerticalGradient(cairo_t* cr, double y0, Colour top, double y1, Colour bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
}

void PaintSlotFloor(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  SetColour(cr, style::kSlotFloor);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // Shadow cast by the upper and left walls of the slot, fading over four pixels.
  for (int i = 0; i < 4; ++i) {
    SetColour(cr, WithAlpha(style::kSlotShadow, 0.34 - i * 0.08));
    cairo_rectangle(cr, 0, i, w, 1);
    cairo_rectangle(cr, i, i + 1, 1, h - i - 1);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawSlots(cairo_t* cr, const std::vector<Box>& boxes, double radius, Colour surface) {
  const double rim = 4;
  // Every layer over all boxes before the next, so that the floor of one box covers the walls of
  // another where they join.
  const struct {
    double grow, shift, shrink, corner;
    Colour colour;
  } walls[] = {
      {rim, 1, 0, rim, Lighter(surface, 0.55)},  // lit lower-right lip
      {rim, 0, 1, rim, Darker(surface, 0.42)},   // shaded upper-left wall
      {rim - 2, 0, 1, rim - 2, Darker(surface, 0.25)},
  };
  cairo_save(cr);
  for (const auto& wall : walls) {
    for (const Box& box : boxes) {
      RoundedRectPath(cr, box.x - wall.grow + wall.shift, box.y - wall.grow + wall.shift,
                      box.w + 2 * wall.grow - wall.shrink, box.h + 2 * wall.grow - wall.shrink,
                      radius + wall.corner);
    }
    FillPath(cr, wall.colour);
  }
  // The floor of the union, then the shadow of its upper and left walls: the part of the union
  // that the union moved down and right by d does not cover.
  for (const Box& box : boxes) cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip_preserve(cr);
  FillPath(cr, style::kSlotFloor);
  for (int d = 1; d <= 4; ++d) {
    cairo_push_group(cr);
    SetColour(cr, WithAlpha(style::kSlotShadow, 0.18));
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const Box& box : boxes) cairo_rectangle(cr, box.x + d, box.y + d, box.w, box.h);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

Shift DrawButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius,
                     const FaceColours& colours, bool pressed) {
  const double depth = kButtonDepth;
  const double face_h = h - depth;
  const double dx = pressed ? 1 : 0;
  const double dy = pressed ? depth : 0;
  cairo_save(cr);
  // Soft shadow on the slot floor, then the side, then the face.
  if (!pressed) {
    RoundedRectPath(cr, x + 1, y + 2, w, h, radius);
    FillPath(cr, WithAlpha(style::kSlotShadow, 0.45));
  }
  RoundedRectPath(cr, x, y + depth, w, face_h, radius);
  FillAndStroke(cr, colours.side, colours.outline, 2);
  RoundedRectPath(cr, x + dx, y + dy, w - dx, face_h, radius);
  SetVerticalGradient(cr, y + dy, colours.top, y + dy + face_h, colours.bottom);
  cairo_fill_preserve(cr);
  SetColour(cr, colours.outline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Normally a highlight runs along the top edge of the face; pressed, a shadow does.
  RoundedRectPath(cr, x + dx + 3, y + dy + 2.5, w - dx - 6, face_h - 5, radius - 2);
  cairo_clip(cr);
  if (pressed) {
    RoundedRectPath(cr, x + dx + 1, y + dy - 4, w - dx - 2, 9, radius);
    FillPath(cr, WithAlpha(style::kInk, 0.22));
  } else {
    RoundedRectPath(cr, x + 4, y + 1, w - 8, face_h * 0.45, radius - 3);
    FillPath(cr, WithAlpha({1, 1, 1}, 0.38));
  }
  cairo_restore(cr);
  return {dx, dy};
}
