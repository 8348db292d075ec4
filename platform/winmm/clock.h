// The multimedia clock and timer periods.
#pragma once

#include "platform/windef.h"
#include "platform/winmm/mmresult.h"

#define TIMERR_BASE 96
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO (TIMERR_BASE + 1)

typedef struct timecaps_tag {
  UINT wPeriodMin;
  UINT wPeriodMax;
} TIMECAPS, *PTIMECAPS, *LPTIMECAPS;

// Milliseconds since the system started, in 1 ms steps.
DWORD timeGetTime();

// Periods from 1 ms to 1,000,000 ms. TIMERR_NOCANDO for a smaller structure.
MMRESULT timeGetDevCaps(LPTIMECAPS caps, UINT size);

// TIMERR_NOERROR for a period within the capabilities, else TIMERR_NOCANDO. Each begin is
// counted until the end with the same period; the clock's resolution is always 1 ms.
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
