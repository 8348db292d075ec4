// The child's actions: button commands, keys, the cursor over the page, the fill click and Clear.
#pragma once

#include "platform/winapi.h"
#include "shell/base/shared.h"

LRESULT OnCommand(HWND window, int identifier);
int OnClear(HWND window);
int OnChar(HWND window, WPARAM character);
int OnKeyDown(HWND window, WPARAM virtualKey);
int OnMouseMove(HWND window, LPARAM lParam);
int OnLButtonDown(HWND window, LPARAM lParam);
void PressButton(HWND button);
