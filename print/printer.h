// The print job: the current page on one landscape sheet, fitted to three quarters of the
// printable width. Constructing a CPrinter runs the whole job.
#pragma once

#include "platform/winapi.h"

#define PRINT_DOCUMENT_NAME "Math Quillo: Printing"

class CPrinter {
 public:
  CPrinter(HWND owner, LPCSTR documentName);
  virtual ~CPrinter();
  // The page image's rectangle: (0, 0) to (844, 588).
  virtual void GetPageRect(RECT* rect);

  // 0 when the page was sent, 1 when the job failed.
  int Result() const { return m_nResult; }
  // 1 when "Save as picture" ended the print dialog: nothing was printed.
  int SavePictureChosen() const { return m_nSavePicture; }

  // The printer DC chosen in the print dialog, preset to the default printer in landscape.
  HDC GetPrinterDC(HWND owner);
  // Fits the page rectangle to the printable area: afterwards right and bottom hold the width
  // and the height of the printed image.
  void BitmapSizing(RECT* rect);

 private:
  int RunJob(HWND owner, LPCSTR documentName);
  // Puts the "Save as picture" button into the print dialog, and takes its click.
  static UINT_PTR CALLBACK PrintHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  PRINTDLGA m_printDlg;
  DOCINFOA m_docInfo;
  int m_nResult;
  int m_nSavePicture;
};
