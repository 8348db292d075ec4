// The artwork's names for the screen's layout (screen/screen_layout.h, by which the program places
// its controls), and the sizes and resource numbers of the pictures it draws there. The frame's
// slots and the contact sheets are laid out from this.
#pragma once

#include "screen/screen_layout.h"

struct Box {
  int x, y, w, h;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

constexpr Box ToBox(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

const int kScreenWidth = SCREEN_WIDTH;
const int kScreenHeight = SCREEN_HEIGHT;
const int kBand = FRAME_BAND;  // width of each frame band
const Box kPageArea{PAGE_LEFT, PAGE_TOP, PAGE_WIDTH, PAGE_HEIGHT};
const Box kTitleTile = ToBox(TITLE_TILE);
const int kTitleCount = 50;

const Box kIntroPicture = ToBox(INTRO_PICTURE);
const Box kIntroOkInPicture = ToBox(INTRO_OK_IN_PICTURE);
const Box kAboutBox = ToBox(ABOUT_BOX);
const Box kAboutOkInBox = ToBox(ABOUT_OK_IN_BOX);

struct CommandButton {
  const char* name;  // resource name of the normal face; the pressed face adds "Dn"
  Box box;
};

const int kCommandButtonCount = 6;
const CommandButton kCommandButtons[kCommandButtonCount] = {
    {"QuitBtn", ToBox(QUIT_BUTTON)},   {"PrintBtn", ToBox(PRINT_BUTTON)},
    {"ClearBtn", ToBox(CLEAR_BUTTON)}, {"InfoBtn", ToBox(INFO_BUTTON)},
    {"UpBtn", ToBox(PAGE_UP_BUTTON)},  {"DownBtn", ToBox(PAGE_DOWN_BUTTON)},
};

const int kTabCount = TAB_COUNT;
const int kTabWidth = TAB_BUTTONS[0].width;
const int kTabHeight = TAB_BUTTONS[0].height;  // one half of a tab bitmap
inline Box TabBox(int t) { return ToBox(TAB_BUTTONS[t]); }

const int kSwatchesPerTab = SWATCH_COUNT;
const int kSwatchSize = SWATCH_BUTTONS[0].width;  // one half of a swatch bitmap
inline Box SwatchBox(int s) { return ToBox(SWATCH_BUTTONS[s]); }

// Resource numbers: tab t is 91 + t; the swatch of colour c (1..224) is 100 + c.
const int kFirstTabResource = 91;
const int kFirstColourResource = 100;
const int kPaintColourCount = 224;
