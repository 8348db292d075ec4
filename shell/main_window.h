// The main window's procedure and the screen states: the intro screen, then the colouring screen.
#pragma once

#include "platform/winapi.h"
#include "shell/shared.h"

enum ScreenState {
  SCREEN_PAGE = 0,             // the colouring screen is up; final state
  SCREEN_INTRO_DONE = 1,       // the intro was dismissed; the next paint loads the first page
  SCREEN_INTRO = 2,            // the intro is painted; its OK button exists or is queued
  SCREEN_INTRO_UNPAINTED = 3,  // start: nothing painted yet
};

// Private messages, posted to the main window by the paint cycle.
#define MSG_CREATE_BUTTONS 2024
#define MSG_CREATE_INTRO_BUTTON 2026

extern int screenState;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ctrl+Shift+Q: the second press within two seconds of the first closes the program, also
// when only the parent may quit.
void OnParentQuitKey(HWND window);
