// Every control on the screen: owner-drawn push buttons whose faces come from bitmaps. The tables
// hold each control's window, identifier, place and size, the places from the screen's layout
// (screen_layout.h); the tabs' and the swatches' rows are filled in as they are made.
#pragma once

#include "platform/winapi.h"
#include "screen/screen_layout.h"

#define BUTTON_COUNT 7
#define SWATCH_BITMAP_COUNT 224
#define COMMAND_BITMAP_COUNT 7  // identifiers 1001..1007; 1004 stays empty

struct ControlRecord {
  HWND window;  // NULL until created, and again after it is destroyed
  int id;
  int x;
  int y;
  int width;
  int height;
};

extern ControlRecord buttonTable[BUTTON_COUNT];  // slot 0: the intro OK button
extern ControlRecord tabTable[TAB_COUNT];
extern ControlRecord swatchTable[SWATCH_COUNT];

extern HBITMAP buttonUpBitmaps[COMMAND_BITMAP_COUNT];
extern HBITMAP buttonDownBitmaps[COMMAND_BITMAP_COUNT];
extern HBITMAP tabBitmaps[TAB_COUNT];
extern HBITMAP swatchBitmaps[SWATCH_BITMAP_COUNT];

void CreateIntroButton(HWND parent);
void CreateButtons(HWND parent);
void DestroyIntroButton();
// The button with a command identifier (1001..1008), or NULL while it does not exist.
HWND CommandButton(int identifier);
// The main window's WM_DRAWITEM handler.
LRESULT DrawControl(const DRAWITEMSTRUCT* item);
// Deletes every loaded control bitmap; the main window calls it when it is destroyed.
void DeleteControlBitmaps();
