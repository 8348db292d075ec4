// The web build's multimedia timers: a page has one thread, so the callbacks that Windows runs on
// the timer thread run whenever the program waits for input or polls for it, through the service
// that winmm's timers set (winmm/mmtimer_web.cpp), as they do in Sleep (kernel/clock.h).
#pragma once

namespace host::web {

// `serve` runs every due callback and returns the milliseconds to the next one, or -1 with none.
void SetTimerService(int (*serve)());
// Serves the timers: the milliseconds to the next one, or -1 with none (or no service).
int ServeTimers();

}  // namespace host::web
