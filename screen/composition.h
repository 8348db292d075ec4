// The colouring screen: frame, page and title tile composed off-screen, shown in one transfer.
#pragma once

#include "platform/winapi.h"

void DrawBorder(HDC target);
// Draws tile `titleIndex` of the title strip selected into `memory` under the page.
void DrawPageTitle(HDC target, HDC memory, int titleIndex);
void ComposeScreen(HWND window, HDC paintDC, int titleIndex);
