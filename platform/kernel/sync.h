// Mutexes. A named mutex is seen by every process of the user: its name lives while any process
// has a handle to it open, and the process that created it holds the name.
#pragma once

#include "platform/windef.h"

// A name that exists already gives a new handle to the same mutex, ERROR_ALREADY_EXISTS and no
// ownership. Opening a name held by another process also copies that process's shared data
// section into this one's (see SHARED_SECTION_VARIABLE) before the call returns.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);

// FALSE with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE mutex);
