// The error that CommDlgExtendedError gives: the last one of a common dialog on this thread.
#pragma once

#include "platform/windef.h"

namespace comdlg {

// Sets the error and gives FALSE, for a dialog call that fails (0: cancelled).
BOOL Fail(DWORD error);
// Clears the error, for a dialog call that succeeds.
void Succeed();

}  // namespace comdlg
