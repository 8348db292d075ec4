#include "screen/controls.h"

#include "screen/picture_dialogs.h"
#include "screen/selection.h"
#include "shell/base/settings.h"
#include "shell/base/shared.h"

#define TAB_BITMAP_FIRST 91
#define SWATCH_BITMAP_FIRST 101

static constexpr ControlRecord Control(int id, const ScreenRect& place) {
  return {NULL, id, place.x, place.y, place.width, place.height};
}

ControlRecord buttonTable[BUTTON_COUNT] = {
    Control(ID_INTRO_OK, INTRO_OK_BUTTON),   Control(ID_QUIT, QUIT_BUTTON),
    Control(ID_PRINT, PRINT_BUTTON),         Control(ID_CLEAR, CLEAR_BUTTON),
    Control(ID_INFO, INFO_BUTTON),           Control(ID_PAGE_UP, PAGE_UP_BUTTON),
    Control(ID_PAGE_DOWN, PAGE_DOWN_BUTTON),
};
// Tab t and swatch s take their identifiers and places when they are made.
ControlRecord tabTable[TAB_COUNT];
ControlRecord swatchTable[SWATCH_COUNT];

HBITMAP buttonUpBitmaps[COMMAND_BITMAP_COUNT];
HBITMAP buttonDownBitmaps[COMMAND_BITMAP_COUNT];
HBITMAP tabBitmaps[TAB_COUNT];
HBITMAP swatchBitmaps[SWATCH_BITMAP_COUNT];

// The command buttons' faces, in loading order.
static const struct {
  int id;
  const char* normal;
  const char* pressed;
} commandFaces[] = {
    {ID_QUIT, "QuitBtn", "QuitBtnDn"},    {ID_PRINT, "PrintBtn", "PrintBtnDn"},
    {ID_CLEAR, "ClearBtn", "ClearBtnDn"}, {ID_INFO, "InfoBtn", "InfoBtnDn"},
    {ID_PAGE_UP, "UpBtn", "UpBtnDn"},     {ID_PAGE_DOWN, "DownBtn", "DownBtnDn"},
};

static HBITMAP LoadControlBitmap(const char* name) {
  return (HBITMAP)LoadImageA(programInstance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
}

static void CreateControl(HWND parent, ControlRecord& record) {
  record.window = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, record.x,
                                  record.y, record.width, record.height, parent,
                                  (HMENU)(INT_PTR)record.id, programInstance, NULL);
}

void CreateIntroButton(HWND parent) { CreateControl(parent, buttonTable[0]); }

static void CreateTabButtons(HWND parent) {
  for (int tab = 0; tab < TAB_COUNT; ++tab) {
    tabTable[tab] = Control(ID_TAB_FIRST + tab, TAB_BUTTONS[tab]);
    CreateControl(parent, tabTable[tab]);
  }
  for (int tab = 0; tab < TAB_COUNT; ++tab)
    tabBitmaps[tab] = LoadControlBitmap(MAKEINTRESOURCEA(TAB_BITMAP_FIRST + tab));
}

static void CreateSwatchButtons(HWND parent) {
  for (int swatch = 0; swatch < SWATCH_COUNT; ++swatch) {
    swatchTable[swatch] = Control(ID_SWATCH_FIRST + swatch, SWATCH_BUTTONS[swatch]);
    CreateControl(parent, swatchTable[swatch]);
  }
  for (int k = 0; k < SWATCH_BITMAP_COUNT; ++k)
    swatchBitmaps[k] = LoadControlBitmap(MAKEINTRESOURCEA(SWATCH_BITMAP_FIRST + k));
}

void CreateButtons(HWND parent) {
  // With printing off there is no print button: the frame shows where it would be.
  for (int slot = 1; slot < BUTTON_COUNT; ++slot)
    if (buttonTable[slot].id != ID_PRINT || settings.print)
      CreateControl(parent, buttonTable[slot]);
  for (const auto& face : commandFaces) {
    buttonUpBitmaps[face.id - ID_QUIT] = LoadControlBitmap(face.normal);
    buttonDownBitmaps[face.id - ID_QUIT] = LoadControlBitmap(face.pressed);
  }
  // With quit=parent the door is there, drawn disabled, and does nothing.
  if (settings.quitByParent) EnableWindow(CommandButton(ID_QUIT), FALSE);
  CreateTabButtons(parent);
  CreateSwatchButtons(parent);

  RECT client;
  GetClientRect(parent, &client);
  InvalidateRect(parent, &client, FALSE);
}

void DestroyIntroButton() {
  if (buttonTable[0].window == NULL) return;
  DestroyWindow(buttonTable[0].window);
  buttonTable[0].window = NULL;
}

HWND CommandButton(int identifier) {
  for (const ControlRecord& record : buttonTable)
    if (record.id == identifier) return record.window;
  return NULL;
}

// A disabled button: its face in pale grey, drawn through a copy so the bitmap keeps its colours.
static void DrawDisabledFace(const DRAWITEMSTRUCT* item, HBITMAP face) {
  const int width = item->rcItem.right - item->rcItem.left;
  const int height = item->rcItem.bottom - item->rcItem.top;
  HDC source = CreateCompatibleDC(item->hDC);
  HDC copy = CreateCompatibleDC(item->hDC);
  HBITMAP pale = CreateCompatibleBitmap(item->hDC, width, height);
  HGDIOBJ oldSource = SelectObject(source, face);
  HGDIOBJ oldCopy = SelectObject(copy, pale);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF colour = GetPixel(source, x, y);
      const int luma =
          (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
      const int grey = 128 + luma / 2;
      SetPixel(copy, x, y, RGB(grey, grey, grey));
    }
  }
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, width, height, copy, 0, 0, SRCCOPY);
  SelectObject(copy, oldCopy);
  SelectObject(source, oldSource);
  DeleteObject(pale);
  DeleteDC(copy);
  DeleteDC(source);
}

LRESULT DrawControl(const DRAWITEMSTRUCT* item) {
  int id = (int)item->CtlID;
  if (id == ID_INTRO_OK) return DrawPictureButton(item, "OKButtonDown", "OKButtonUp");
  if (id <= ID_PAGE_DOWN && (item->itemState & ODS_DISABLED) != 0) {
    DrawDisabledFace(item, buttonUpBitmaps[id - ID_QUIT]);
    return 1;
  }

  HDC memory = CreateCompatibleDC(item->hDC);
  int sourceX = 0;
  int sourceY = 0;
  bool focused = (item->itemState & ODS_FOCUS) != 0;
  if (id <= ID_PAGE_DOWN) {
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    SelectObject(memory, pressed ? buttonDownBitmaps[id - ID_QUIT] : buttonUpBitmaps[id - ID_QUIT]);
  } else if (id <= ID_TAB_LAST) {
    SelectObject(memory, tabBitmaps[id - ID_TAB_FIRST]);
    if (id == currentTab || focused) sourceY = item->rcItem.bottom;
  } else {
    SelectObject(memory, swatchBitmaps[tabBase + (id - ID_SWATCH_FIRST)]);
    if (id == currentSwatch || focused) sourceX = item->rcItem.right;
  }
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom,
         memory, sourceX, sourceY, SRCCOPY);
  DeleteDC(memory);
  return 1;
}

static void DeleteBitmaps(HBITMAP* table, int count) {
  for (int i = 0; i < count; ++i) {
    if (table[i] != NULL) DeleteObject(table[i]);
    table[i] = NULL;
  }
}

void DeleteControlBitmaps() {
  DeleteBitmaps(buttonUpBitmaps, COMMAND_BITMAP_COUNT);
  DeleteBitmaps(buttonDownBitmaps, COMMAND_BITMAP_COUNT);
  DeleteBitmaps(swatchBitmaps, SWATCH_BITMAP_COUNT);
  DeleteBitmaps(tabBitmaps, TAB_COUNT);
}
