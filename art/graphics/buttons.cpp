// The command button faces (normal and pressed) and the OK button of the intro and the About box.
// Each face is a light rounded button standing in its slot, carrying a picture that needs no
// reading: an open door to quit, a printer, a sponge with sparkles to clear, a round "i" for the
// About box, and fat arrows back and forward for the page turns.
#include <cmath>
#include <string>

#include "art/graphics/canvas.h"
#include "art/graphics/character.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/lettering.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"

namespace {

const double kLine = 2.2;  // outline of the pictures on the faces

// Each picture is drawn around the face's centre (0, 0).

void DrawDoor(cairo_t* cr) {
  // The doorway shows a sunny outside; the door has swung open towards us, and the crayon
  // waves goodbye on its way out.
  const double w = 26, h = 35, left = -w / 2 - 18, top = -h / 2 - 1;
  RoundedRectPath(cr, left - 3, top - 3, w + 6, h + 4, 3);
  FillAndStroke(cr, Hex(0x9A5A2A), style::kInk, kLine);
  cairo_save(cr);
  cairo_rectangle(cr, left, top, w, h);
  cairo_clip_preserve(cr);
  SetVerticalGradient(cr, top, Hex(0x8FD8FF), top + h, Hex(0xD8F4FF));
  cairo_fill(cr);
  cairo_rectangle(cr, left, top + h * 0.7, w, h);
  FillPath(cr, style::kGreen);
  cairo_arc(cr, left + w * 0.62, top + h * 0.3, 5, 0, 2 * M_PI);
  FillPath(cr, style::kYellow);
  cairo_restore(cr);
  cairo_rectangle(cr, left, top, w, h);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The open door leaf, hinged on the right edge of the doorway.
  const double hinge = left + w;
  cairo_move_to(cr, hinge, top);
  cairo_line_to(cr, hinge + 17, top - 4);
  cairo_line_to(cr, hinge + 17, top + h + 4);
  cairo_line_to(cr, hinge, top + h);
  cairo_close_path(cr);
  FillAndStroke(cr, style::kRed, style::kInk, kLine);
  cairo_arc(cr, hinge + 12.5, top + h / 2 + 1, 2.2, 0, 2 * M_PI);
  FillAndStroke(cr, style::kYellow, style::kInk, 1);
  // A step leading out.
  RoundedRectPath(cr, left - 6, top + h + 0.5, w + 12, 3.5, 1.75);
  FillAndStroke(cr, Hex(0xC9C2B5), style::kInk, 1.5);
  DrawCrayonBuddy(cr, 34, top + h + 3, 39, style::kBlue, {1.0, -0.15});
}

void DrawInfo(cairo_t* cr) {
  cairo_save(cr);
  cairo_scale(cr, 1.12, 1.12);
  cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
  cairo_pattern_t* ball = cairo_pattern_create_radial(-6, -7, 2, 0, 0, 19);
  cairo_pattern_add_color_stop_rgb(ball, 0, 0.55, 0.82, 1);
  cairo_pattern_add_color_stop_rgb(ball, 1, style::kBlue.r * 0.8, style::kBlue.g * 0.8,
                                   style::kBlue.b * 0.9);
  cairo_set_source(cr, ball);
  cairo_pattern_destroy(ball);
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  // The letter: a dot over a stem with a small foot.
  cairo_arc(cr, 0, -9, 3.4, 0, 2 * M_PI);
  FillPath(cr, {1, 1, 1});
  cairo_move_to(cr, -5, -3);
  cairo_line_to(cr, 2.8, -3);
  cairo_line_to(cr, 2.8, 9);
  cairo_line_to(cr, 5.5, 9);
  cairo_line_to(cr, 5.5, 12.5);
  cairo_line_to(cr, -5.5, 12.5);
  cairo_line_to(cr, -5.5, 9);
  cairo_line_to(cr, -2.8, 9);
  cairo_line_to(cr, -2.8, 0.5);
  cairo_line_to(cr, -5, 0.5);
  cairo_close_path(cr);
  FillPath(cr, {1, 1, 1});
  cairo_restore(cr);
}

void DrawPrinter(cairo_t* cr) {
  // A sheet with a small rainbow drawing feeds in at the top and comes out in front.
  RoundedRectPath(cr, -11, -23, 22, 18, 1.5);
  FillAndStroke(cr, {1, 1, 1}, style::kInk, 1.6);
  const Colour bands[] = {style::kRed, style::kYellow, style::kBlue};
  cairo_set_line_width(cr, 2.2);
  for (int i = 0; i < 3; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -9, 8 - 2.4 * i, M_PI * 1.05, M_PI * 1.95);
    SetColour(cr, bands[i]);
    cairo_stroke(cr);
  }
  RoundedRectPath(cr, -21, -8, 42, 19, 5);
  SetVerticalGradient(cr, -8, Hex(0xB7E0FF), 11, Hex(0x5FA7E8));
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);
  cairo_arc(cr, 14, -2, 2.2, 0, 2 * M_PI);
  FillAndStroke(cr, style::kGreen, style::kInk, 1);
  RoundedRectPath(cr, -15, 3, 24, 3, 1.5);
  FillPath(cr, style::kInk);
  // The printed sheet.
  cairo_move_to(cr, -13, 5);
  cairo_line_to(cr, 11, 5);
  cairo_line_to(cr, 14, 20);
  cairo_line_to(cr, -16, 20);
  cairo_close_path(cr);
  FillAndStroke(cr, {1, 1, 1}, style::kInk, 1.6);
  cairo_arc(cr, -5, 13, 3, 0, 2 * M_PI);
  FillPath(cr, style::kRed);
  cairo_arc(cr, 3, 12, 3, 0, 2 * M_PI);
  FillPath(cr, style::kYellow);
  cairo_arc(cr, -1, 16, 2.5, 0, 2 * M_PI);
  FillPath(cr, style::kGreen);
}

void DrawSponge(cairo_t* cr) {
  cairo_save(cr);
  cairo_rotate(cr, -0.18);
  // A yellow sponge with a green scrubbing side, full of holes.
  RoundedRectPath(cr, -17, -8, 30, 20, 5);
  FillAndStroke(cr, Hex(0xFFD84A), style::kInk, kLine);
  RoundedRectPath(cr, -17, -14, 30, 8, 3);
  FillAndStroke(cr, Hex(0x4CC25A), style::kInk, kLine);
  const double holes[][3] = {{-10, 0, 2.2}, {-3, 5, 1.8}, {5, -1, 2.4}, {-8, 8, 1.5}, {7, 7, 1.7}};
  for (const auto& hole : holes) {
    cairo_arc(cr, hole[0], hole[1], hole[2], 0, 2 * M_PI);
    FillPath(cr, Hex(0xE0A820));
  }
  cairo_restore(cr);
  // Soap bubbles and sparkles where it has wiped clean.
  const double bubbles[][3] = {{18, -15, 4.5}, {22, -4, 3}, {-20, 16, 3.2}};
  for (const auto& b : bubbles) {
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    FillAndStroke(cr, Hex(0xDDF3FF), Hex(0x3A78C0), 1.3);
    cairo_arc(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.3, 0, 2 * M_PI);
    FillPath(cr, {1, 1, 1});
  }
  const double sparkles[][3] = {{-21, -17, 5.5}, {20, 15, 6}, {6, -21, 3.5}};
  for (const auto& s : sparkles) {
    SparklePath(cr, s[0], s[1], s[2]);
    FillAndStroke(cr, Hex(0xFFF27A), Hex(0xE08A00), 1.1);
  }
}

// A fat arrow pointing right; mirrored for left.
void DrawArrow(cairo_t* cr, bool right) {
  cairo_save(cr);
  if (!right) cairo_scale(cr, -1, 1);
  cairo_move_to(cr, -19, -7);
  cairo_line_to(cr, 1, -7);
  cairo_line_to(cr, 1, -18);
  cairo_line_to(cr, 21, 0);
  cairo_line_to(cr, 1, 18);
  cairo_line_to(cr, 1, 7);
  cairo_line_to(cr, -19, 7);
  cairo_close_path(cr);
  cairo_restore(cr);
  SetVerticalGradient(cr, -18, Hex(0x8BE36A), 18, Hex(0x2E9E3C));
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  if (!right) cairo_scale(cr, -1, 1);
  cairo_move_to(cr, -16, -4);
  cairo_line_to(cr, 3, -4);
  cairo_line_to(cr, 3, -12);
  SetColour(cr, WithAlpha({1, 1, 1}, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawOk(cairo_t* cr) {
  // A tick, then the word.
  cairo_move_to(cr, -40, 0);
  cairo_line_to(cr, -32, 8);
  cairo_line_to(cr, -18, -10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Hex(0x1E6A24));
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  SetColour(cr, {1, 1, 1});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  SelectFont(cr, Typeface::kSansBold, 28);
  TextStyle text{{1, 1, 1}, Hex(0x1E6A24), 2.2};
  DrawCentredText(cr, "OK", 12, 0, text);
}

enum class Face { kLight, kGreen };

void DrawFace(const std::string& path, int w, int h, Face face, bool pressed,
              void (*picture)(cairo_t*), bool* ok) {
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  PaintSlotFloor(cr, w, h);
  const FaceColours light{style::kButtonFace, style::kButtonFaceLow, style::kButtonSide,
                          style::kInk};
  const FaceColours green{Hex(0x8BE07A), Hex(0x3FAF45), Hex(0x22772A), Hex(0x164A1A)};
  const FaceColours& colours = face == Face::kGreen ? green : light;
  const FaceColours pushed{Darker(colours.top, 0.08), Darker(colours.bottom, 0.1), colours.side,
                           colours.outline};
  const Shift shift =
      DrawButtonBody(cr, 2, 2, w - 4, h - 3, h < 55 ? 12 : 13, pressed ? pushed : colours, pressed);
  cairo_translate(cr, w / 2.0 + shift.dx, (h - kButtonDepth) / 2.0 + 0.5 + shift.dy);
  picture(cr);
  *ok = SaveBitmap(path, canvas.ToRgb()) && *ok;
}

void DrawBackArrow(cairo_t* cr) { DrawArrow(cr, false); }
void DrawForwardArrow(cairo_t* cr) { DrawArrow(cr, true); }

}  // namespace

bool GenerateButtons(const std::string& out_dir) {
  // In the order of kCommandButtons.
  void (*const pictures[kCommandButtonCount])(cairo_t*) = {
      DrawDoor, DrawPrinter, DrawSponge, DrawInfo, DrawBackArrow, DrawForwardArrow};
  bool ok = true;
  for (int i = 0; i < kCommandButtonCount; ++i) {
    const Box box = kCommandButtons[i].box;
    const std::string base = out_dir + "/bitmaps/" + kCommandButtons[i].name;
    DrawFace(base + ".bmp", box.w, box.h, Face::kLight, false, pictures[i], &ok);
    DrawFace(base + "Dn.bmp", box.w, box.h, Face::kLight, true, pictures[i], &ok);
  }
  const Box ok_box = kIntroOkInPicture;
  DrawFace(out_dir + "/bitmaps/OKButtonUp.bmp", ok_box.w, ok_box.h, Face::kGreen, false, DrawOk,
           &ok);
  DrawFace(out_dir + "/bitmaps/OKButtonDown.bmp", ok_box.w, ok_box.h, Face::kGreen, true, DrawOk,
           &ok);
  return ok;
}
