// The current colour: a palette tab and a swatch together select one of the 224 paint colours.
#pragma once

#include "platform/winapi.h"

#define ID_TAB_FIRST 2000
#define ID_TAB_LAST 2007
#define ID_SWATCH_FIRST 2008
#define ID_SWATCH_LAST 2035
#define SWATCHES_PER_TAB 28

extern int currentTab;     // control identifier of the current tab
extern int tabBase;        // (currentTab - ID_TAB_FIRST) x SWATCHES_PER_TAB
extern int currentSwatch;  // control identifier of the current swatch
extern int currentColour;  // tabBase + (currentSwatch - ID_SWATCH_FIRST) + 1, in 1..224

LRESULT OnTabCommand(int identifier);
LRESULT OnSwatchCommand(int identifier);
