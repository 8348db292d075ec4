#include "shell/base/shared.h"

#define TEXT_SLOT_SIZE 512

// The keyboard messages from WM_KEYDOWN on, and the mouse messages from WM_MOUSEMOVE on.
#define FLUSH_KEYS_FIRST 0x0100
#define FLUSH_KEYS_LAST 0x0108
#define FLUSH_MOUSE_FIRST 0x0200
#define FLUSH_MOUSE_LAST 0x0209

HINSTANCE programInstance = NULL;

HCURSOR currentCursor = NULL;
HCURSOR arrowCursor = NULL;
HCURSOR editCursor = NULL;
HCURSOR waitCursor = NULL;
HBRUSH hollowBrush = NULL;

HBITMAP topBottomBorder = NULL;
HBITMAP leftRightBorder = NULL;
HBITMAP titleStrip = NULL;

POINT lastMousePos = {0, 0};
int mainWindowHeld = 0;

static char textSlots[2][TEXT_SLOT_SIZE];

const char* LoadText(UINT id, int slot) {
  LoadStringA(programInstance, id, textSlots[slot], TEXT_SLOT_SIZE - 1);
  return textSlots[slot];
}

void FlushInput(HWND window) {
  MSG message;
  while (PeekMessageA(&message, window, FLUSH_KEYS_FIRST, FLUSH_KEYS_LAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&message, window, FLUSH_MOUSE_FIRST, FLUSH_MOUSE_LAST, PM_REMOVE)) {
  }
}
