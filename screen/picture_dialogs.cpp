#include "screen/picture_dialogs.h"

#include "screen/screen_layout.h"
#include "shell/base/diagnostics.h"
#include "shell/base/shared.h"

// The About box and its OK button, in definition units of two pixels.
static const DialogItemDefinition aboutItems[] = {
    {ABOUT_OK_IN_BOX.x / 2, ABOUT_OK_IN_BOX.y / 2, ABOUT_OK_IN_BOX.width / 2,
     ABOUT_OK_IN_BOX.height / 2, IDOK, WS_VISIBLE | BS_OWNERDRAW, u"BUTTON", u"&OK"},
    {0, 0, 0, 0, 0, 0, NULL, NULL},
};

const DialogDefinition dialogDefinitions[] = {
    {WS_POPUP, 0, 0, ABOUT_BOX.width / 2, ABOUT_BOX.height / 2, u"", u"", u"", 0, u"", aboutItems},
};

// Writes a string with its terminating zero; returns the position after it.
static WORD* WriteString(WORD* out, const char16_t* text) {
  do {
    *out++ = (WORD)*text;
  } while (*text++ != 0);
  return out;
}

static WORD* AlignToDword(BYTE* start, WORD* position) {
  size_t offset = (BYTE*)position - start;
  return (WORD*)(start + ((offset + 3) & ~(size_t)3));
}

HGLOBAL BuildDialogTemplate(int index) {
  const DialogDefinition& definition = dialogDefinitions[index];
  LONG baseUnits = GetDialogBaseUnits();
  int baseX = LOWORD(baseUnits);
  int baseY = HIWORD(baseUnits);

  HGLOBAL memory = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, DIALOG_TEMPLATE_SIZE);
  if (memory == NULL) return NULL;
  BYTE* start = (BYTE*)GlobalLock(memory);

  DLGTEMPLATE* header = (DLGTEMPLATE*)start;
  header->style = definition.style;
  header->dwExtendedStyle = 0;
  header->cdit = 0;
  header->x = (short)definition.x;
  header->y = (short)definition.y;
  header->cx = (short)(definition.width * 8 / baseX);
  header->cy = (short)(definition.height * 16 / baseY);
  WORD* out = (WORD*)(start + sizeof(DLGTEMPLATE));
  out = WriteString(out, definition.menu);
  out = WriteString(out, definition.windowClass);
  out = WriteString(out, definition.title);
  if (definition.style & DS_SETFONT) {
    *out++ = definition.pointSize;
    out = WriteString(out, definition.typeFace);
  }

  for (const DialogItemDefinition* item = definition.items; item->windowClass != NULL; ++item) {
    out = AlignToDword(start, out);
    DLGITEMTEMPLATE* itemHeader = (DLGITEMTEMPLATE*)out;
    itemHeader->style = item->style | WS_CHILD;
    itemHeader->x = (short)(item->x * 8 / baseX);
    itemHeader->y = (short)(item->y * 16 / baseY);
    itemHeader->cx = (short)(item->width * 8 / baseX);
    itemHeader->cy = (short)(item->height * 16 / baseY);
    itemHeader->id = (WORD)item->id;
    out = (WORD*)((BYTE*)out + sizeof(DLGITEMTEMPLATE));
    out = WriteString(out, item->windowClass);
    out = WriteString(out, item->text);
    *out++ = 0;  // no creation data
    header->cdit++;
  }

  GlobalUnlock(memory);
  return memory;
}

INT_PTR RunPictureDialog(HWND owner, int index, DLGPROC procedure, LPARAM parameter) {
  HGLOBAL memory = BuildDialogTemplate(index);
  if (memory == NULL) {
    MessageBoxA(owner, "Insufficient memory.", LoadText(IDS_PROGRAM_NAME, 1), MB_OK);
    return 0;
  }
  LPCDLGTEMPLATEA dialogTemplate = (LPCDLGTEMPLATEA)GlobalLock(memory);
  INT_PTR result =
      DialogBoxIndirectParamA(programInstance, dialogTemplate, owner, procedure, parameter);
  LogLastError();
  GlobalUnlock(memory);
  GlobalFree(memory);
  return result;
}

void CentreDialog(HWND dialog, int verticalOffset) {
  RECT box;
  GetWindowRect(dialog, &box);
  int width = box.right - box.left;
  int height = box.bottom - box.top;
  MoveWindow(dialog, (SCREEN_WIDTH - width) / 2, (SCREEN_HEIGHT - height) / 2 + verticalOffset,
             width, height, FALSE);
  LogLastError();
}

// Copies a bitmap resource at its own size to (x, y) of the DC.
static void CopyBitmapResource(HDC dc, LPCSTR name, int x, int y) {
  HBITMAP bitmap = (HBITMAP)LoadImageA(programInstance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
  if (bitmap == NULL) return;
  BITMAP size;
  GetObjectA(bitmap, sizeof(size), &size);
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, bitmap);
  BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

int DrawPicture(HDC dc, LPCSTR bitmapName, int x, int y) {
  CopyBitmapResource(dc, bitmapName, x, y);
  return 1;
}

int DrawPictureButton(const DRAWITEMSTRUCT* item, LPCSTR pressedName, LPCSTR normalName) {
  bool pressed = (item->itemState & ODS_SELECTED) != 0;
  CopyBitmapResource(item->hDC, pressed ? pressedName : normalName, 0, 0);
  return 0;
}

HBRUSH TransparentControlColour(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  return hollowBrush;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialog(dialog, 0);
      return TRUE;
    case WM_ERASEBKGND:
      return DrawPicture((HDC)wParam, "AboutTextFrame", 0, 0);
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return (INT_PTR)TransparentControlColour((HDC)wParam);
    case WM_DRAWITEM:
      return DrawPictureButton((const DRAWITEMSTRUCT*)lParam, "OKButtonDown", "OKButtonUp");
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(dialog, (INT_PTR)wParam);
        return TRUE;
      }
      break;
  }
  return FALSE;
}
