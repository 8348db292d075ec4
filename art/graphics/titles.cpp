// The Titles strip: 196 pixels wide, one 196 x 40 tile per page; tile n (rows 40n .. 40n + 39)
// names page n on a cream label in large, rounded lettering. Tile 0 is the bare label. One strip
// in English, and one in each language of po/ from its catalogue.
#include <string>
#include <vector>

#include "art/graphics/canvas.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/lettering.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"
#include "tools/catalogue/catalogue.h"

namespace {

// The English titles, marked for the catalogues in po/ (xgettext --keyword=NC_:1c,2).
#define NC_(context, text) text
const char* const kTitles[kTitleCount] = {
    // TRANSLATORS: the page titles are lettered on a 196 x 40 label under the picture, for
    // children of four to eight: short and concrete, as a picture book would name the picture.
    NC_("page title", "The Cat"),
    NC_("page title", "Happy Dog"),
    NC_("page title", "Fire Engine"),
    NC_("page title", "Sailing Boat"),
    NC_("page title", "Rocket"),
    NC_("page title", "Butterfly"),
    NC_("page title", "Little House"),
    NC_("page title", "Apple Tree"),
    NC_("page title", "Goldfish"),
    NC_("page title", "Teddy Bear"),
    NC_("page title", "Dinosaur"),
    NC_("page title", "Elephant"),
    NC_("page title", "Lion"),
    NC_("page title", "Owl"),
    NC_("page title", "Turtle"),
    NC_("page title", "Snail"),
    NC_("page title", "Ladybird"),
    NC_("page title", "Bunny"),
    NC_("page title", "Steam Train"),
    NC_("page title", "Racing Car"),
    NC_("page title", "Tractor"),
    NC_("page title", "Aeroplane"),
    NC_("page title", "Balloon"),
    NC_("page title", "Castle"),
    NC_("page title", "Knight"),
    NC_("page title", "Unicorn"),
    NC_("page title", "Friendly Dragon"),
    NC_("page title", "Robot"),
    NC_("page title", "Planets"),
    NC_("page title", "Octopus"),
    NC_("page title", "Whale"),
    NC_("page title", "Flower Pot"),
    NC_("page title", "Sunflower"),
    NC_("page title", "Rainbow"),
    NC_("page title", "Snowman"),
    NC_("page title", "Birthday Cake"),
    NC_("page title", "Ice Cream"),
    NC_("page title", "Fruit Bowl"),
    NC_("page title", "Red Barn"),
    NC_("page title", "Cow"),
    NC_("page title", "Duck Pond"),
    NC_("page title", "Penguin"),
    NC_("page title", "Giraffe"),
    NC_("page title", "Monkey"),
    NC_("page title", "One Two Three"),
    NC_("page title", "Shapes"),
    NC_("page title", "Star Pattern"),
    NC_("page title", "Clock"),
    NC_("page title", "Ten Apples"),
    NC_("page title", "Patchwork"),
};
#undef NC_

const int kTileWidth = kTitleTile.w;
const int kTileHeight = kTitleTile.h;
const Colour kLabel = style::kCream;
const Colour kLettering = Hex(0x24408F);
// Room for the lettering inside the label.
const double kTextWidth = 176;
const double kLargest = 27;
const double kSmallestWide = 22;  // below this the condensed face is used instead

void DrawLabel(cairo_t* cr) {
  SetColour(cr, style::kSlotFloor);
  cairo_paint(cr);
  RoundedRectPath(cr, 2, 2, kTileWidth - 4, kTileHeight - 4, 9);
  FillPath(cr, Darker(style::kSlotFloor, 0.35));
  RoundedRectPath(cr, 3, 3, kTileWidth - 6, kTileHeight - 6, 8);
  FillPath(cr, kLabel);
  RoundedRectPath(cr, 3, 3, kTileWidth - 6, kTileHeight - 6, 8);
  SetColour(cr, Hex(0xD9B77A));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void DrawTitle(cairo_t* cr, int page, const std::string& text) {
  Typeface face = Typeface::kSansBold;
  double size = FittingSize(cr, face, text, kLargest, kTextWidth);
  if (size < kSmallestWide) {
    face = Typeface::kCondensedBold;
    size = FittingSize(cr, face, text, kLargest, kTextWidth);
  }
  SelectFont(cr, face, size);
  // Short titles get a star on each side.
  const double width = InkWidth(cr, text);
  if (width < kTextWidth - 50) {
    const Colour stars[] = {style::kRed,  style::kOrange, style::kGreen,
                            style::kBlue, style::kPurple, style::kPink};
    const Colour star = stars[page % 6];
    for (int side = -1; side <= 1; side += 2) {
      StarPath(cr, kTileWidth / 2.0 + side * (width / 2 + 16), kTileHeight / 2.0, 8, 3.6, 5);
      FillAndStroke(cr, star, Darker(star, 0.45), 1.2);
    }
  }
  // Cap height sits in the middle of the label; descenders may dip below.
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text.c_str(), &ink);
  const double cap_height = size * 0.73;
  const double x = (kTileWidth - ink.width) / 2 - ink.x_bearing;
  const double baseline = kTileHeight / 2.0 + cap_height / 2;
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text.c_str());
  SetColour(cr, kLettering);
  cairo_fill(cr);
}

bool DrawStrip(const std::string& path, const Catalogue& catalogue) {
  Canvas canvas(kTileWidth, kTileHeight * (kTitleCount + 1));
  cairo_t* cr = canvas.cr();
  for (int tile = 0; tile <= kTitleCount; ++tile) {
    cairo_save(cr);
    cairo_translate(cr, 0, kTileHeight * tile);
    cairo_rectangle(cr, 0, 0, kTileWidth, kTileHeight);
    cairo_clip(cr);
    DrawLabel(cr);
    if (tile > 0) DrawTitle(cr, tile, catalogue.Translated("page title", kTitles[tile - 1]));
    cairo_restore(cr);
  }
  return SaveBitmap(path, canvas.ToRgb());
}

}  // namespace

bool GenerateTitles(const std::string& out_dir, const std::vector<Language>& languages) {
  return DrawInEachLanguage(languages, out_dir + "/bitmaps/Titles", DrawStrip);
}
