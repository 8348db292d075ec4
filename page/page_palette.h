// The program palette: the colour of every colour index a page can hold.
#pragma once

#include "platform/winapi.h"

const int PALETTE_SIZE = 256;

// Entries 0..225 the built-in colours, 226..254 black, 255 white; filled by InitPalette.
extern RGBQUAD pagePalette[PALETTE_SIZE];
