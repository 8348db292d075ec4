// The child's actions: button commands, keys, the cursor over the page, the fill click and Clear.
#pragma once

#include "platform/winapi.h"

#define ID_QUIT 1001
#define ID_PRINT 1002
#define ID_CLEAR 1003
#define ID_INFO 1005
#define ID_PAGE_UP 1006
#define ID_PAGE_DOWN 1007
#define ID_INTRO_OK 1008

extern POINT lastMousePos;

// Non-zero while a fill, a clear or a modal dialog runs with the main window disabled: a
// composition of the screen in the meantime leaves the window disabled and the focus where it is.
extern int mainWindowHeld;

LRESULT OnCommand(HWND window, int identifier);
int OnClear(HWND window);
int OnChar(HWND window, WPARAM character);
int OnKeyDown(HWND window, WPARAM virtualKey);
int OnMouseMove(HWND window, LPARAM lParam);
int OnLButtonDown(HWND window, LPARAM lParam);
void PressButton(HWND button);
