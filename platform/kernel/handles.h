// Handles of kernel objects: files and mutexes.
#pragma once

#include "platform/windef.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Closes a file or mutex handle. The pseudo-handle INVALID_HANDLE_VALUE (the current process)
// closes as TRUE without effect, as on Windows.
BOOL CloseHandle(HANDLE object);
