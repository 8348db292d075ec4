// For the platform's own code: the Windows error code that stands for a POSIX errno value.
#pragma once

#include "platform/windef.h"

namespace kernel {

DWORD ErrorFromErrno(int error);

// SetLastError(ErrorFromErrno(error)).
void SetLastErrorFromErrno(int error);

}  // namespace kernel
