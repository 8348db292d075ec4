// Where the program puts its controls and bands on the 1024 x 768 screen, and the sizes of the
// pictures it draws there. The frame's slots and the contact sheets are laid out from this.
#pragma once

#include "page/page_geometry.h"

struct Box {
  int x, y, w, h;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kBand = 90;  // width of each frame band
const Box kPageArea{PAGE_LEFT, PAGE_TOP, PAGE_WIDTH, PAGE_HEIGHT};
const Box kTitleTile{414, 705, 196, 40};
const int kTitleCount = 50;

const Box kIntroPicture{282, 150, 460, 468};
const Box kIntroOkInPicture{168, 388, 128, 50};
const Box kAboutBox{332, 204, 360, 360};
const Box kAboutOkInBox{114, 296, 128, 50};

struct CommandButton {
  const char* name;  // resource name of the normal face; the pressed face adds "Dn"
  Box box;
};

const int kCommandButtonCount = 6;
const CommandButton kCommandButtons[kCommandButtonCount] = {
    {"QuitBtn", {13, 20, 128, 50}},  {"PrintBtn", {447, 15, 64, 60}},
    {"ClearBtn", {513, 15, 64, 60}}, {"InfoBtn", {885, 20, 128, 50}},
    {"UpBtn", {350, 694, 64, 60}},   {"DownBtn", {609, 694, 64, 60}},
};

const int kTabCount = 8;
const int kTabWidth = 60;
const int kTabHeight = 65;  // one half of a tab bitmap
const int kTabY = 9;
const int kTabX[kTabCount] = {154, 228, 302, 376, 589, 663, 737, 811};
inline Box TabBox(int t) { return {kTabX[t], kTabY, kTabWidth, kTabHeight}; }

const int kSwatchesPerTab = 28;
const int kSwatchSize = 64;  // one half of a swatch bitmap
inline Box SwatchBox(int s) {
  if (s < 10) return {15, 109 + 65 * s, kSwatchSize, kSwatchSize};
  if (s < 14) return {80 + 65 * (s - 10), 694, kSwatchSize, kSwatchSize};
  if (s < 19) return {689 + 65 * (s - 14), 694, kSwatchSize, kSwatchSize};
  return {949, 629 - 65 * (s - 19), kSwatchSize, kSwatchSize};
}

// Resource numbers: tab t is 91 + t; the swatch of colour c (1..224) is 100 + c.
const int kFirstTabResource = 91;
const int kFirstColourResource = 100;
const int kPaintColourCount = 224;
