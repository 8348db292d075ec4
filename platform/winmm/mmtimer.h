// Multimedia timers: periodic and one-shot callbacks on the timer thread.
#pragma once
#include "platform/windef.h"
#include "platform/winmm/mmresult.h"

typedef void(CALLBACK TIMECALLBACK)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                                    DWORD_PTR dw2);
typedef TIMECALLBACK* LPTIMECALLBACK;

#define TIME_ONESHOT 0x0000
#define TIME_PERIODIC 0x0001
#define TIME_CALLBACK_FUNCTION 0x0000
#define TIME_KILL_SYNCHRONOUS 0x0100

// Calls fptc(id, 0, dwUser, 0, 0) on the one timer thread after uDelay milliseconds, and again
// every uDelay milliseconds with TIME_PERIODIC; periods that fall due while the thread waits for
// its next wake-up (at most 15 ms) run one after another when it wakes, each once and in order
// (winmm::PeriodDueMicroseconds gives each its due time). Returns the timer id, or 0 for a delay
// outside 1..1000000 ms, a null callback or an event type other than a callback function. Every
// timer is killed synchronously, with TIME_KILL_SYNCHRONOUS or without.
MMRESULT WINAPI timeSetEvent(UINT uDelay, UINT uResolution, LPTIMECALLBACK fptc, DWORD_PTR dwUser,
                             UINT fuEvent);

// Stops further calls. From another thread it returns once a callback of the timer that is
// running has finished (Windows promises that only with TIME_KILL_SYNCHRONOUS); from inside a
// callback it returns at once.
MMRESULT WINAPI timeKillEvent(UINT uTimerID);
