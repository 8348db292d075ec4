// Colours as cairo takes them, with the few blends the drawings use.
#pragma once

#include <cairo.h>

#include <cstdint>

struct Colour {
  double r, g, b, a = 1.0;
};

// 0xRRGGBB.
inline Colour Hex(uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

inline Colour FromBytes(const unsigned char rgb[3]) {
  return {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0};
}

inline Colour Mix(Colour from, Colour to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

inline Colour Darker(Colour c, double amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
inline Colour Lighter(Colour c, double amount) { return Mix(c, {1, 1, 1, c.a}, amount); }
inline Colour WithAlpha(Colour c, double alpha) { return {c.r, c.g, c.b, alpha}; }

// Perceived brightness, 0..1.
inline double Luma(Colour c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

inline void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
