#include "screen/selection.h"

#include "screen/controls.h"
#include "shell/base/sound_effects.h"

int currentTab = ID_TAB_FIRST + 1;
int tabBase = SWATCHES_PER_TAB;
int currentSwatch = ID_SWATCH_FIRST;
int currentColour = SWATCHES_PER_TAB + 1;

// Pressing and releasing a button redraws it with its current look.
static void RedrawButton(HWND button) {
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
}

LRESULT OnTabCommand(int identifier) {
  int previousTab = currentTab - ID_TAB_FIRST;
  PlayWave(WAVE_CLICK);
  currentTab = identifier;
  tabBase = (identifier - ID_TAB_FIRST) * SWATCHES_PER_TAB;
  currentColour = tabBase + (currentSwatch - ID_SWATCH_FIRST) + 1;
  RedrawButton(tabTable[previousTab].window);
  for (int swatch = 0; swatch < SWATCH_COUNT; ++swatch) RedrawButton(swatchTable[swatch].window);
  return 0;
}

LRESULT OnSwatchCommand(int identifier) {
  int previousSwatch = currentSwatch - ID_SWATCH_FIRST;
  PlayWave(WAVE_CLICK);
  currentSwatch = identifier;
  currentColour = tabBase + (identifier - ID_SWATCH_FIRST) + 1;
  RedrawButton(swatchTable[previousSwatch].window);
  return 0;
}
