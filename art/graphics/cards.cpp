// The intro title card, the About card and the dot pattern behind the intro.
#include <cmath>
#include <string>
#include <vector>

#include "art/graphics/canvas.h"
#include "art/graphics/character.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/lettering.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"
#include "tools/catalogue/catalogue.h"

namespace {

const Colour kDotPattern = Hex(0x96C7D6);  // red 150, green 199, blue 214

// A border of crayon-coloured dashes around the card's edge, inside a thin ink line.
void DrawCrayonBorder(cairo_t* cr, int w, int h, int width) {
  const Colour crayons[] = {style::kRed,  style::kOrange, style::kYellow, style::kGreen,
                            style::kBlue, style::kPurple, style::kPink};
  const double dash = 34;
  int colour = 0;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_rectangle(cr, width, width, w - 2 * width, h - 2 * width);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // Top and bottom runs, then the sides between them.
  for (int edge = 0; edge < 2; ++edge) {
    const int count = int(std::lround(w / dash));
    for (int i = 0; i < count; ++i) {
      cairo_rectangle(cr, double(w) * i / count, edge == 0 ? 0 : h - width, double(w) / count,
                      width);
      FillPath(cr, crayons[colour++ % 7]);
    }
    const int side_count = int(std::lround((h - 2 * width) / dash));
    for (int i = 0; i < side_count; ++i) {
      const double y = width + double(h - 2 * width) * i / side_count;
      cairo_rectangle(cr, edge == 0 ? w - width : 0, y, width, double(h - 2 * width) / side_count);
      FillPath(cr, crayons[colour++ % 7]);
    }
  }
  cairo_restore(cr);
  cairo_save(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, width, width, w - 2 * width, h - 2 * width);
  cairo_stroke(cr);
  SetColour(cr, WithAlpha({1, 1, 1}, 0.45));
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 2.5, 2.5, w - 5, h - 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawCloud(cairo_t* cr, double x, double y, double size) {
  const double puffs[][3] = {{0, 0, 0.5}, {0.45, -0.2, 0.55}, {0.95, 0.02, 0.45}, {0.5, 0.2, 0.5}};
  for (const auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * M_PI);
  }
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  FillPath(cr, {1, 1, 1});
}

void DrawSun(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
    cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
  }
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, style::kOrange);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FillAndStroke(cr, style::kYellow, style::kInk, 2.5);
  // A sleepy smile and rosy cheeks.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, x + side * r * 0.35, y - r * 0.15, r * 0.09, 0, 2 * M_PI);
    FillPath(cr, style::kInk);
    cairo_arc(cr, x + side * r * 0.55, y + r * 0.2, r * 0.14, 0, 2 * M_PI);
    FillPath(cr, WithAlpha(Hex(0xFF6F8A), 0.6));
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y + r * 0.05, r * 0.42, M_PI * 0.2, M_PI * 0.8);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

void DrawRainbow(cairo_t* cr, double cx, double cy, double outer, double band) {
  const Colour bands[] = {style::kRed,   style::kOrange, style::kYellow,
                          style::kGreen, style::kBlue,   style::kPurple};
  cairo_save(cr);
  cairo_set_line_width(cr, band + 0.6);
  for (int i = 0; i < 6; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, outer - band * (i + 0.5), M_PI, 2 * M_PI);
    SetColour(cr, bands[i]);
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, style::kInk);
  for (double r : {outer, outer - 6 * band}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A rolling green hill from the left edge to the right edge, top at about y.
void HillPath(cairo_t* cr, int w, int h, double y, double swell) {
  cairo_move_to(cr, 0, y + swell * 0.5);
  cairo_curve_to(cr, w * 0.3, y - swell, w * 0.65, y + swell * 0.7, w, y - swell * 0.2);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
}

void DrawFlower(cairo_t* cr, double x, double y, Colour petals) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + 12);
  SetColour(cr, Hex(0x2E8B3A));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + std::cos(a) * 5, y + std::sin(a) * 5, 4, 0, 2 * M_PI);
  }
  FillAndStroke(cr, petals, style::kInk, 1.4);
  cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
  FillAndStroke(cr, style::kYellow, style::kInk, 1.2);
}

bool DrawIntroCard(const std::string& out_dir) {
  const Box card = kIntroPicture;
  Canvas canvas(card.w, card.h);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, Hex(0x9ADCFF), card.h * 0.7, Hex(0xE8F8FF));
  cairo_paint(cr);
  DrawSun(cr, 414, 48, 20);
  DrawCloud(cr, 52, 150, 42);
  DrawCloud(cr, 360, 172, 34);
  DrawRainbow(cr, card.w / 2.0, 372, 160, 13);
  HillPath(cr, card.w, card.h, 350, 22);
  SetVerticalGradient(cr, 330, Hex(0x9BE46E), card.h, Hex(0x4FB845));
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const double flowers[][2] = {{40, 392}, {88, 420}, {400, 396}, {356, 428}, {420, 440}};
  const Colour petals[] = {style::kPink, style::kPurple, style::kRed, style::kYellow, style::kBlue};
  for (int i = 0; i < 5; ++i) DrawFlower(cr, flowers[i][0], flowers[i][1], petals[i]);
  // Two crayon friends greet the child, one waving.
  DrawCrayonBuddy(cr, 112, 372, 190, Hex(0xF0452F), {1.0, -0.12});
  DrawCrayonBuddy(cr, 352, 376, 160, Hex(0x2F86E0), {0.55, 0.14});
  DrawPlayfulLetters(cr, "Quillo 2", card.w / 2.0 - 6, 100, 68);
  std::vector<Box> slot = {kIntroOkInPicture};
  DrawSlots(cr, slot, 1, Hex(0x5DC04C));
  DrawCrayonBorder(cr, card.w, card.h, 9);
  return SaveBitmap(out_dir + "/bitmaps/IntroScr.bmp", canvas.ToRgb());
}

// The About card's words, marked for the catalogues in po/ (xgettext --keyword=NC_:1c,2).
#define NC_(context, text) text
// TRANSLATORS: on the About card, under the program's name; %s is the version, such as 2.0.
// xgettext:c-format
const char* const kVersion = NC_("about card", "Version %s");
// TRANSLATORS: on the About card, under the version.
const char* const kMadeBy = NC_("about card", "Made by the Quillo team");
#undef NC_
const char* const kVersionNumber = "2.0";
const double kLineWidth = 300;  // the widest a line of words may be on the 360-pixel card

bool DrawAboutCard(const std::string& path, const Catalogue& catalogue) {
  const Box card = kAboutBox;
  Canvas canvas(card.w, card.h);
  cairo_t* cr = canvas.cr();
  SetVerticalGradient(cr, 0, Hex(0xFFFBEF), card.h, Hex(0xFFEFC8));
  cairo_paint(cr);
  DrawPlayfulLetters(cr, "Quillo 2", card.w / 2.0, 64, 56);
  DrawRainbow(cr, card.w / 2.0, 172, 66, 6);
  TextStyle ink{style::kInk, {1, 1, 1}, 0};
  SelectFont(cr, Typeface::kSansBold, 22);
  std::string version = catalogue.Translated("about card", kVersion);
  version.replace(version.find("%s"), 2, kVersionNumber);
  SelectFont(cr, Typeface::kSansBold,
             FittingSize(cr, Typeface::kSansBold, version, 22, kLineWidth));
  DrawCentredText(cr, version, card.w / 2.0, 196, ink);
  const std::string madeBy = catalogue.Translated("about card", kMadeBy);
  SelectFont(cr, Typeface::kSans, FittingSize(cr, Typeface::kSans, madeBy, 17, kLineWidth));
  DrawCentredText(cr, madeBy, card.w / 2.0, 230, ink);
  // Two crayon friends stand on either side of the OK button.
  DrawCrayonBuddy(cr, 56, 342, 96, Hex(0xF0452F), {1.0, -0.08});
  DrawCrayonBuddy(cr, 304, 342, 88, Hex(0x3DBB4A), {0.5, 0.1});
  std::vector<Box> slot = {kAboutOkInBox};
  DrawSlots(cr, slot, 1, Hex(0xFFEFC8));
  DrawCrayonBorder(cr, card.w, card.h, 8);
  return SaveBitmap(path, canvas.ToRgb());
}

bool DrawDotPattern(const std::string& out_dir) {
  Canvas canvas(8, 8);
  SetColour(canvas.cr(), kDotPattern);
  cairo_paint(canvas.cr());
  return SaveBitmap(out_dir + "/bitmaps/DotPattern.bmp", canvas.ToRgb());
}

}  // namespace

bool GenerateCards(const std::string& out_dir, const std::vector<Language>& languages) {
  return DrawDotPattern(out_dir) && DrawIntroCard(out_dir) &&
         DrawInEachLanguage(languages, out_dir + "/bitmaps/AboutTextFrame", DrawAboutCard);
}
