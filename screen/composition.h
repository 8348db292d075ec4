// The colouring screen: frame, page and title tile composed off-screen, shown in one transfer.
#pragma once

#include "platform/winapi.h"

void DrawBorder(HDC target);
void ComposeScreen(HWND window, HDC paintDC);
