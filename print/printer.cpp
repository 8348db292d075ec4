#include "print/printer.h"

#include <cstring>

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "shell/base/diagnostics.h"
#include "shell/base/shared.h"

// Outside the identifiers of the print dialog's own controls (dlgs.h: 0x400 to 0x4FF).
#define ID_SAVE_AS_PICTURE 0x3001

CPrinter::CPrinter(HWND owner, LPCSTR documentName) : m_nResult(0), m_nSavePicture(0) {
  memset(&m_printDlg, 0, sizeof(m_printDlg));
  memset(&m_docInfo, 0, sizeof(m_docInfo));
  m_nResult = RunJob(owner, documentName);
  if (m_nResult != 0) LogMessage("CPrinter::CPrinter error trying to print");
}

// The device mode and device names that the print dialog allocated for the job.
CPrinter::~CPrinter() {
  if (m_printDlg.hDevMode != NULL) GlobalFree(m_printDlg.hDevMode);
  if (m_printDlg.hDevNames != NULL) GlobalFree(m_printDlg.hDevNames);
}

void CPrinter::GetPageRect(RECT* rect) {
  rect->left = 0;
  rect->top = 0;
  rect->right = PAGE_WIDTH;
  rect->bottom = PAGE_HEIGHT;
}

int CPrinter::RunJob(HWND owner, LPCSTR documentName) {
  HDC dc = GetPrinterDC(owner);
  if (dc == NULL && m_nSavePicture) return 0;
  if (dc == NULL) {
    LogMessage("CPrinter::CPrinter: Unable to get a printer DC");
    return 1;
  }
  // "Pinter:" is the program's fixed log line, kept as it is spelt.
  LogMessage("Pinter: m_printDlg.hDC %i", (int)(INT_PTR)dc);

  memset(&m_docInfo, 0, sizeof(m_docInfo));
  m_docInfo.cbSize = sizeof(m_docInfo);
  m_docInfo.lpszDocName = documentName;

  currentCursor = waitCursor;
  SetCursor(currentCursor);
  EnableWindow(owner, FALSE);
  ResetLastError();

  int result = 0;
  if (StartDocA(dc, &m_docInfo) <= 0) {
    LogMessage("Printer error: StartDoc failed");
    LogLastError();
    result = 1;
  } else if (StartPage(dc) <= 0) {
    LogMessage("CPrinter::CPrinter: StartPage failed");
    result = 1;
  } else {
    RECT page;
    GetPageRect(&page);
    BitmapSizing(&page);
    RECT pageTop = page;
    GetLoadPages().PrintPicDibBottom(dc, page, pageTop);
  }

  ResetLastError();
  if (EndPage(dc) > 0) {
    // The job reaches the printer only when the document ends; a refused job is a failed one.
    if (EndDoc(dc) <= 0) {
      LogMessage("Printer error: EndDoc failed");
      LogLastError();
      result = 1;
    }
  } else {
    LogLastError();
    LogMessage("Printer error: EndPage failed");
  }

  EnableWindow(owner, TRUE);
  FlushInput(owner);
  GetCursorPos(&lastMousePos);
  PostMessageA(owner, WM_MOUSEMOVE, 0, MAKELPARAM(lastMousePos.x, lastMousePos.y));
  DeleteDC(dc);
  return result;
}

HDC CPrinter::GetPrinterDC(HWND owner) {
  memset(&m_printDlg, 0, sizeof(m_printDlg));
  m_printDlg.lStructSize = sizeof(m_printDlg);
  m_printDlg.hwndOwner = owner;
  m_printDlg.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  m_printDlg.nCopies = 1;
  if (!PrintDlgA(&m_printDlg)) return NULL;

  DEVMODEA* mode = (DEVMODEA*)GlobalLock(m_printDlg.hDevMode);
  if (mode != NULL) {
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    ResetDCA(m_printDlg.hDC, mode);
    GlobalUnlock(m_printDlg.hDevMode);
  }
  // The default printer's DC only served to apply the orientation; the dialog makes the job's DC.
  DeleteDC(m_printDlg.hDC);
  m_printDlg.hDC = NULL;

  m_printDlg.Flags =
      PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_ENABLEPRINTHOOK;
  m_printDlg.lpfnPrintHook = PrintHookProc;
  m_printDlg.lCustData = (LPARAM)this;
  if (!PrintDlgA(&m_printDlg)) return NULL;
  return m_printDlg.hDC;
}

// The button sits at the dialog's left, level with Cancel; its click closes the dialog as
// Cancel does, with the choice kept.
UINT_PTR CALLBACK CPrinter::PrintHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    CPrinter* printer = (CPrinter*)((PRINTDLGA*)lParam)->lCustData;
    SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)printer);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    HWND print = GetDlgItem(dialog, IDOK);
    RECT cancelRect, printRect;
    GetWindowRect(cancel, &cancelRect);
    GetWindowRect(print, &printRect);
    ScreenToClient(dialog, (POINT*)&cancelRect.left);
    ScreenToClient(dialog, (POINT*)&cancelRect.right);
    ScreenToClient(dialog, (POINT*)&printRect.left);
    const int height = cancelRect.bottom - cancelRect.top;
    const int margin = height / 2;
    const int firstLeft = printRect.left < cancelRect.left ? printRect.left : cancelRect.left;
    int width = firstLeft - 2 * margin;
    if (width > 2 * (cancelRect.right - cancelRect.left))
      width = 2 * (cancelRect.right - cancelRect.left);
    HWND button = CreateWindowExA(0, "BUTTON", LoadText(IDS_SAVE_AS_PICTURE, 0),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, margin,
                                  cancelRect.top, width, height, dialog,
                                  (HMENU)(INT_PTR)ID_SAVE_AS_PICTURE, programInstance, NULL);
    // In the dialog's own font, where the dialog has one.
    SendMessageA(button, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == ID_SAVE_AS_PICTURE) {
    CPrinter* printer = (CPrinter*)GetWindowLongPtrA(dialog, DWLP_USER);
    if (printer != NULL) printer->m_nSavePicture = 1;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, (LPARAM)GetDlgItem(dialog, IDCANCEL));
    return TRUE;
  }
  return FALSE;
}

void CPrinter::BitmapSizing(RECT* rect) {
  LogMessage("CPrinter::BitmapSizing BEGIN");
  LogMessage("rcBMPBottom-> left %i top %i right %i bottom %i ", (int)rect->left, (int)rect->top,
             (int)rect->right, (int)rect->bottom);
  int xPage = GetDeviceCaps(m_printDlg.hDC, HORZRES);
  int yPage = GetDeviceCaps(m_printDlg.hDC, VERTRES);
  LogMessage("GetDeviceCaps : xPage %i  yPage %i", xPage, yPage);
  int width = xPage * 3 / 4;
  int left = (xPage - width) / 2;
  int height = rect->bottom * width / rect->right;
  int top = (yPage - height) / 2;
  LogMessage("rcBMP.left %i  top %i  right %i  bottom %i", left, top, width, height);
  rect->left = left;
  rect->top = top;
  rect->right = width;
  rect->bottom = height;
}
