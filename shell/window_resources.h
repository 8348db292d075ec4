// What the main window holds while it lives: the display's mode, the black backdrop, the cursors
// and the brush, made as it is created and given back as it is destroyed.
#pragma once

#include "platform/winapi.h"

bool SetFullScreenMode(HWND window);
bool SetWindowedMode(HWND window);
void RestoreScreenMode();
// When the display keeps a mode larger than the window: the window in the screen's middle, over a
// black window that covers the rest.
void CentreOnBlack(HINSTANCE instance, HWND window);
// As the program comes to the front: that black window, then the main window, over the others.
void KeepBackdropBehind(HWND window);

int OnCreate(HWND window);
int OnDestroy(HWND window);
