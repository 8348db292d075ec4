// Critical sections: locks between the threads of the process, which the owning thread may enter
// again (each enter is matched by a leave).
#pragma once

#include "platform/windef.h"

typedef struct _RTL_CRITICAL_SECTION {
  LPVOID DebugInfo;
  LONG LockCount;
  LONG RecursionCount;
  HANDLE OwningThread;
  HANDLE LockSemaphore;  // here: the lock itself, made by InitializeCriticalSection
  ULONG_PTR SpinCount;
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section);
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section);
// TRUE when the section was free or is already the calling thread's; FALSE at once otherwise.
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section);
