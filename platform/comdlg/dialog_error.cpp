#include "platform/comdlg/dialog_error.h"

#include "platform/comdlg/comdlg.h"

namespace comdlg {
namespace {

thread_local DWORD lastDialogError = 0;

}  // namespace

BOOL Fail(DWORD error) {
  lastDialogError = error;
  return FALSE;
}

void Succeed() { lastDialogError = 0; }

}  // namespace comdlg

DWORD WINAPI CommDlgExtendedError() { return comdlg::lastDialogError; }
