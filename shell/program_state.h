// What the files of shell/'s top share: the main window's names and timer, the screen state, the
// parent's quit and the window that a later copy brings forward. The top's files stand on one
// another without a loop: startup on main_window, main_window on commands, commands and book on
// page_table, and all of them on window_resources or this.
#pragma once

#include "platform/winapi.h"
#include "shell/base/shared.h"

#define MAIN_CLASS_NAME "QUILLWIN02"
#define MAIN_WINDOW_TITLE "Quillo 2"
#define MAIN_TIMER_ID 1
#define MAIN_TIMER_PERIOD 50

enum ScreenState {
  SCREEN_PAGE = 0,             // the colouring screen is up; final state
  SCREEN_INTRO_DONE = 1,       // the intro was dismissed; the next paint loads the first page
  SCREEN_INTRO = 2,            // the intro is painted; its OK button exists or is queued
  SCREEN_INTRO_UNPAINTED = 3,  // start: nothing painted yet
};

extern int screenState;

// With quit=parent, set once the parent's keys asked for the close that follows.
extern int parentQuitting;

// Written once the main window exists; a later copy reads it to bring this copy's window forward.
extern HWND sharedMainWindow;
