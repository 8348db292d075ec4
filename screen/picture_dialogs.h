// Dialogs without a dialog resource: templates built in memory from a table of definitions, a
// picture for background and owner-drawn picture buttons. The About box is the one such dialog.
#pragma once

#include "platform/winapi.h"

#define ABOUT_DIALOG 0
#define DIALOG_TEMPLATE_SIZE 4096

struct DialogItemDefinition {
  int x;  // definition units: two screen pixels with the usual base units
  int y;
  int width;
  int height;
  DWORD id;
  DWORD style;                  // WS_CHILD is added by the builder
  const char16_t* windowClass;  // NULL ends the item list
  const char16_t* text;
};

struct DialogDefinition {
  DWORD style;
  WORD x;
  WORD y;
  WORD width;
  WORD height;
  const char16_t* menu;
  const char16_t* windowClass;
  const char16_t* title;
  WORD pointSize;  // point size and type face only with DS_SETFONT
  const char16_t* typeFace;
  const DialogItemDefinition* items;
};

extern const DialogDefinition dialogDefinitions[];

// The template in fixed global memory, or NULL when it cannot be allocated.
HGLOBAL BuildDialogTemplate(int definition);
INT_PTR RunPictureDialog(HWND owner, int definition, DLGPROC procedure, LPARAM parameter);
void CentreDialog(HWND dialog, int verticalOffset);
int DrawPicture(HDC dc, LPCSTR bitmapName, int x, int y);
int DrawPictureButton(const DRAWITEMSTRUCT* item, LPCSTR pressedName, LPCSTR normalName);
HBRUSH TransparentControlColour(HDC dc);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
