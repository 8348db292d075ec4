// The Titles strip: 196 pixels wide, one 196 x 40 tile per page; tile n (rows 40n .. 40n + 39)
// names page n on a cream label in large, rounded lettering. Tile 0 is the bare label.
#include <string>

#include "art/graphics/canvas.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/lettering.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"

namespace {

const char* const kTitles[kTitleCount] = {
    "The Cat",       "Happy Dog",       "Fire Engine", "Sailing Boat", "Rocket",
    "Butterfly",     "Little House",    "Apple Tree",  "Goldfish",     "Teddy Bear",
    "Dinosaur",      "Elephant",        "Lion",        "Owl",          "Turtle",
    "Snail",         "Ladybird",        "Bunny",       "Steam Train",  "Racing Car",
    "Tractor",       "Aeroplane",       "Balloon",     "Castle",       "Knight",
    "Unicorn",       "Friendly Dragon", "Robot",       "Planets",      "Octopus",
    "Whale",         "Flower Pot",      "Sunflower",   "Rainbow",      "Snowman",
    "Birthday Cake", "Ice Cream",       "Fruit Bowl",  "Red Barn",     "Cow",
    "Duck Pond",     "Penguin",         "Giraffe",     "Monkey",       "One Two Three",
    "Shapes",        "Star Pattern",    "Clock",       "Ten Apples",   "Patchwork",
};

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

void DrawTitle(cairo_t* cr, int page) {
  const std::string text = kTitles[page - 1];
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

}  // namespace

bool GenerateTitles(const std::string& out_dir) {
  Canvas canvas(kTileWidth, kTileHeight * (kTitleCount + 1));
  cairo_t* cr = canvas.cr();
  for (int tile = 0; tile <= kTitleCount; ++tile) {
    cairo_save(cr);
    cairo_translate(cr, 0, kTileHeight * tile);
    cairo_rectangle(cr, 0, 0, kTileWidth, kTileHeight);
    cairo_clip(cr);
    DrawLabel(cr);
    if (tile > 0) DrawTitle(cr, tile);
    cairo_restore(cr);
  }
  return SaveBitmap(out_dir + "/bitmaps/Titles.bmp", canvas.ToRgb());
}
