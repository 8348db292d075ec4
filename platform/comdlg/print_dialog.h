// The print dialog: the printer among the host's destinations, the number of copies, the
// orientation and the paper among those of the printer, with Print and Cancel, drawn like the
// platform's message boxes, and a line of notice (no print server, no printer). It is modal and
// disables its owner while it runs; Enter answers Print and Escape Cancel.
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg/comdlg.h"
#include "platform/user/user.h"

namespace comdlg {

struct PrintSettings {
  std::vector<std::string> printers;  // as the list shows them
  int printer = 0;                    // index in `printers`
  int copies = 1;
  bool landscape = false;
  std::vector<std::vector<std::string>> papers;  // of each printer
  int paper = 0;                                 // index in the chosen printer's papers
  std::vector<bool> makesCopies;  // of each printer: the copies are offered while it is chosen
  std::string notice;             // the line under the controls; empty: none
  // The caller's hook, if any: WM_INITDIALOG with `hookData` once the dialog is set up, then
  // every message before the dialog's own procedure, which passes over those the hook took.
  LPPRINTHOOKPROC hook = nullptr;
  LPARAM hookData = 0;
};

enum class PrintAnswer { Print, Cancel, Failed };

// Shows the settings and, on Print, gives back those chosen.
PrintAnswer RunPrintDialog(HWND owner, PrintSettings& settings);

}  // namespace comdlg
