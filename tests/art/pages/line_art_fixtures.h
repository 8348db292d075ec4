// Small pages for the tests, drawn as text or as grids of 4-pixel lines.
#pragma once

#include <string>
#include <vector>

#include "art/pages/line_art.h"

namespace pageart {

// '#' is outline, anything else paper; all rows as long as the first.
inline LineArt FromRows(const std::vector<std::string>& rows) {
  LineArt art(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) art.Set(x, y, rows[y][x] == '#');
  }
  return art;
}

inline void DrawBox(LineArt* art, int left, int top, int right, int bottom, int line) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const bool onEdge =
          x < left + line || x >= right - line || y < top + line || y >= bottom - line;
      if (onEdge) art->Set(x, y, true);
    }
  }
}

// A full-size page divided by 4-pixel lines into columns x rows cells.
inline LineArt GridPage(int columns, int rows) {
  LineArt art(kPageWidth, kPageHeight);
  for (int c = 1; c < columns; ++c) {
    const int x = c * kPageWidth / columns;
    DrawBox(&art, x - 2, 0, x + 2, kPageHeight, 4);
  }
  for (int r = 1; r < rows; ++r) {
    const int y = r * kPageHeight / rows;
    DrawBox(&art, 0, y - 2, kPageWidth, y + 2, 4);
  }
  return art;
}

}  // namespace pageart
