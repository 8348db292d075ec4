// Paths and parts shared by the drawings: rounded boxes, stars, slots and raised faces.
#pragma once

#include <cairo.h>

#include <vector>

#include "art/graphics/colour.h"
#include "art/graphics/layout.h"

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
// A four-pointed twinkle.
void SparklePath(cairo_t* cr, double cx, double cy, double radius);

void FillPath(cairo_t* cr, Colour fill);
// Fills the current path, then strokes its outline with round joins.
void FillAndStroke(cairo_t* cr, Colour fill, Colour outline, double line_width);

// A vertical gradient from top to bottom over y0..y1, as the source.
void SetVerticalGradient(cairo_t* cr, double y0, Colour top, double y1, Colour bottom);

// The floor of a slot filling a w x h picture, darker towards its top and left edges, so that a
// control picture seems to sit down in the frame.
void PaintSlotFloor(cairo_t* cr, int w, int h);

// Recessed slots in a surface: the floor inside each box and a bevelled rim outside it (dark
// above and left, light below and right) that frames whatever is drawn into the box. Boxes that
// touch or overlap make one slot of their union.
void DrawSlots(cairo_t* cr, const std::vector<Box>& boxes, double radius, Colour surface);

// A rounded push-button body inside x, y, w, h: a face over a darker side that gives it depth.
// Pressed, the face sits lower and to the right, and its top edge is in shadow. Returns how far
// the face moved, by which the picture on it moves too.
struct FaceColours {
  Colour top, bottom, side, outline;
};
struct Shift {
  double dx, dy;
};
Shift DrawButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius,
                     const FaceColours& colours, bool pressed);

const int kButtonDepth = 2;  // height of a button's side; the pressed face sinks by this much
