#include "page/page_palette.h"

#include "page/load_pages.h"
#include "page/palette_colours.h"

RGBQUAD pagePalette[PALETTE_SIZE];

int LoadPages::InitPalette() {
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    RGBQUAD& entry = pagePalette[i];
    if (i < BUILT_IN_COLOUR_COUNT) {
      entry.rgbRed = builtInColours[i][0];
      entry.rgbGreen = builtInColours[i][1];
      entry.rgbBlue = builtInColours[i][2];
    } else {
      const BYTE level = i == PALETTE_SIZE - 1 ? 255 : 0;
      entry.rgbRed = entry.rgbGreen = entry.rgbBlue = level;
    }
    entry.rgbReserved = 0;
  }
  // The reserved bytes and the header are left as they are.
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    m_bmp.bmiColors[i].rgbRed = pagePalette[i].rgbRed;
    m_bmp.bmiColors[i].rgbGreen = pagePalette[i].rgbGreen;
    m_bmp.bmiColors[i].rgbBlue = pagePalette[i].rgbBlue;
  }
  return 1;
}
