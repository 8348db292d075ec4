// Text for the artwork, always from the same DejaVu font files (read by path, not looked up), so
// that every build letters alike.
#pragma once

#include <cairo.h>

#include <string>

#include "art/graphics/colour.h"

enum class Typeface { kSans, kSansBold, kCondensedBold };

// The face lives until the program ends. A font file that cannot be read ends the program with
// a message.
cairo_font_face_t* FontFace(Typeface typeface);

// Selects the face at the given pixel size on the context, with fixed rendering options.
void SelectFont(cairo_t* cr, Typeface typeface, double size);

// The width of the text's ink at the current font.
double InkWidth(cairo_t* cr, const std::string& text);

// The largest size not above max_size (in steps of half a pixel) at which the text's ink fits
// the width.
double FittingSize(cairo_t* cr, Typeface typeface, const std::string& text, double max_size,
                   double width);

struct TextStyle {
  Colour fill;
  Colour outline;
  double outline_width = 0;  // drawn outside the letters; 0 for none
};

// Draws the text with its ink box centred on (cx, cy) at the current font.
void DrawCentredText(cairo_t* cr, const std::string& text, double cx, double cy,
                     const TextStyle& style);
