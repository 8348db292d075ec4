// The platform's clock. Normally the system's steady clock, counted from the system's start as
// Windows counts its tick count. Tests can switch to a manual clock that moves only when the test
// advances it or when the program sleeps: under it, ClockSleep advances the clock at once instead
// of waiting, so that code paced by GetTickCount, timeGetTime and Sleep runs fast and repeatably.
#pragma once

#include <cstdint>

namespace kernel {

int64_t ClockMicroseconds();

// Waits `microseconds` on the steady clock, or advances the manual clock by that much.
void ClockSleep(int64_t microseconds);
// Waits at least `microseconds`, until the steady clock reaches a multiple of `interrupt`; the
// manual clock advances by `microseconds` alone.
void ClockSleepToInterrupt(int64_t microseconds, int64_t interrupt);

// From now on the clock reads `startMicroseconds` and moves only as said above.
void UseManualClock(int64_t startMicroseconds);
void AdvanceManualClock(int64_t microseconds);

#ifdef __EMSCRIPTEN__
// The web build has one thread: a sleep on the steady clock runs `serve` as it waits, which runs
// the multimedia timers' callbacks that are due and returns the milliseconds to the next one, or
// -1 with none (winmm/mmtimer_web.cpp).
void SetSleepService(int (*serve)());
#endif

}  // namespace kernel
