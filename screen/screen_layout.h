// Where everything sits on the 1024 x 768 screen, in pixels: the frame's bands around the page
// (page/page_geometry.h), every control, the title tile, the intro picture and the About box. The
// program places its windows by it, the artwork draws the frame's slots and cuts its strips by it,
// and the tests check the pictures against it.
#pragma once

#include "page/page_geometry.h"

struct ScreenRect {
  int x;
  int y;
  int width;
  int height;
};

const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;

// The frame: a band this wide above, below, left and right of the page.
const int FRAME_BAND = 90;
static_assert(PAGE_LEFT == FRAME_BAND && PAGE_TOP == FRAME_BAND &&
                  PAGE_RIGHT + FRAME_BAND == SCREEN_WIDTH &&
                  PAGE_BOTTOM + FRAME_BAND == SCREEN_HEIGHT,
              "the bands frame the page");

// Under the page: one tile of the title strip, whose tiles are this size.
constexpr ScreenRect TITLE_TILE = {414, 705, 196, 40};

// The intro picture, centred, and its OK button.
constexpr ScreenRect INTRO_PICTURE = {282, 150, 460, 468};
constexpr ScreenRect INTRO_OK_IN_PICTURE = {168, 388, 128, 50};
constexpr ScreenRect INTRO_OK_BUTTON = {INTRO_PICTURE.x + INTRO_OK_IN_PICTURE.x,
                                        INTRO_PICTURE.y + INTRO_OK_IN_PICTURE.y,
                                        INTRO_OK_IN_PICTURE.width, INTRO_OK_IN_PICTURE.height};

// The About box, which the program centres, and its OK button.
constexpr ScreenRect ABOUT_BOX = {(SCREEN_WIDTH - 360) / 2, (SCREEN_HEIGHT - 360) / 2, 360, 360};
constexpr ScreenRect ABOUT_OK_IN_BOX = {114, 296, 128, 50};

// The command buttons.
constexpr ScreenRect QUIT_BUTTON = {13, 20, 128, 50};
constexpr ScreenRect PRINT_BUTTON = {447, 15, 64, 60};
constexpr ScreenRect CLEAR_BUTTON = {513, 15, 64, 60};
constexpr ScreenRect INFO_BUTTON = {885, 20, 128, 50};
constexpr ScreenRect PAGE_UP_BUTTON = {350, 694, 64, 60};
constexpr ScreenRect PAGE_DOWN_BUTTON = {609, 694, 64, 60};

// The tabs along the top, left to right; a tab's bitmap holds its two faces one above the other.
const int TAB_COUNT = 8;
// clang-format off
constexpr ScreenRect TAB_BUTTONS[TAB_COUNT] = {
    {154, 9, 60, 65}, {228, 9, 60, 65}, {302, 9, 60, 65}, {376, 9, 60, 65},
    {589, 9, 60, 65}, {663, 9, 60, 65}, {737, 9, 60, 65}, {811, 9, 60, 65},
};
// clang-format on

// The swatches: down the left band, along the bottom band on either side of the title, up the
// right band. A swatch's bitmap holds its two faces side by side.
const int SWATCH_COUNT = 28;
// clang-format off
constexpr ScreenRect SWATCH_BUTTONS[SWATCH_COUNT] = {
    {15, 109, 64, 64},  {15, 174, 64, 64},  {15, 239, 64, 64},  {15, 304, 64, 64},
    {15, 369, 64, 64},  {15, 434, 64, 64},  {15, 499, 64, 64},  {15, 564, 64, 64},
    {15, 629, 64, 64},  {15, 694, 64, 64},  {80, 694, 64, 64},  {145, 694, 64, 64},
    {210, 694, 64, 64}, {275, 694, 64, 64}, {689, 694, 64, 64}, {754, 694, 64, 64},
    {819, 694, 64, 64}, {884, 694, 64, 64}, {949, 694, 64, 64}, {949, 629, 64, 64},
    {949, 564, 64, 64}, {949, 499, 64, 64}, {949, 434, 64, 64}, {949, 369, 64, 64},
    {949, 304, 64, 64}, {949, 239, 64, 64}, {949, 174, 64, 64}, {949, 109, 64, 64},
};
// clang-format on
