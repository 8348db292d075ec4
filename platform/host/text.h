// Text rendering for the platform's own drawing (message boxes, dialogs it draws itself), over
// SDL2_ttf with DejaVu Sans. Needs no video: it works on every backend, headless too.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// Rendered text as coverage: one byte per pixel, 0 (no ink) to 255 (full ink), rows top-down.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

// Renders UTF-8 text in DejaVu Sans (DejaVu Sans Bold when `bold`) at `pixelHeight` pixels to the
// em, broken at line feeds and at spaces into lines at most `maxWidth` pixels wide (0: only at
// line feeds), each line centred in the block; in the copy of DejaVu Sans built into the program
// when the font's file cannot be opened. Empty for empty text.
TextImage RenderText(const char* utf8, int pixelHeight, bool bold, int maxWidth);

}  // namespace host
