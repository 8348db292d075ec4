// Small pages drawn as text, for the walks of the fill and the clear: '#' outline, '.' paper,
// 'A' and 'B' two paint colours. Rows are given top first and held bottom row first.
#pragma once

#include <string>
#include <vector>

#include "page/load_pages.h"

const BYTE COLOUR_A = 100;
const BYTE COLOUR_B = 150;

struct SmallPage {
  explicit SmallPage(const std::vector<std::string>& rows)
      : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())) {
    pixels.resize(width * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) At(x, y) = IndexOf(rows[y][x]);
    }
  }

  BYTE& At(int x, int y) { return pixels[(height - 1 - y) * width + x]; }

  std::vector<std::string> Rows() {
    std::vector<std::string> rows(height, std::string(width, '?'));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) rows[y][x] = CharOf(At(x, y));
    }
    return rows;
  }

  static BYTE IndexOf(char c) {
    return c == '#' ? OUTLINE_INDEX : c == 'A' ? COLOUR_A : c == 'B' ? COLOUR_B : BLANK_INDEX;
  }
  static char CharOf(BYTE index) {
    return index == OUTLINE_INDEX ? '#'
           : index == COLOUR_A    ? 'A'
           : index == COLOUR_B    ? 'B'
           : index == BLANK_INDEX ? '.'
                                  : '?';
  }

  int width;
  int height;
  std::vector<BYTE> pixels;
};
