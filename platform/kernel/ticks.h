// The tick count and sleeping.
#pragma once

#include "platform/windef.h"

// Milliseconds since the system started, advancing in steps of the Windows clock interrupt
// (15.625 ms, so alternately 15 and 16 ms); wraps after 49.7 days.
DWORD GetTickCount();

// Sleeps at least `milliseconds`, until a clock interrupt; 0 gives up the rest of the time slice.
void Sleep(DWORD milliseconds);
