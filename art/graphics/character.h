// Quillo's mascot: a smiling crayon with arms and legs, used on the intro card, the About card
// and the icon's larger sizes.
#pragma once

#include <cairo.h>

#include "art/graphics/colour.h"

struct CrayonPose {
  double wave;  // how high the left arm waves, 0 (down) .. 1 (up)
  double tilt;  // lean in radians, positive to the right
};

// Draws the crayon standing with its feet at (x, y), its tip `height` pixels above.
void DrawCrayonBuddy(cairo_t* cr, double x, double y, double height, Colour colour,
                     const CrayonPose& pose);

// Stacked coloured letters with a white and an ink outline, centred on (cx, cy), each letter
// in the next of the colours and rocked a little, as on the intro and About cards.
void DrawPlayfulLetters(cairo_t* cr, const char* text, double cx, double cy, double size);
