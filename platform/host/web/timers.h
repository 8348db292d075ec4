// The web build's multimedia timers: a page has one thread, so the callbacks that Windows runs on
// the timer thread run whenever the program waits (for input, or in Sleep) or polls for input.
#pragma once

namespace web {

// Runs, in order of due time, every period that has come due, each once with its own due time.
void RunDueTimers();
// Milliseconds until the next period is due (0: one is due), or -1 with no timer set.
int MillisecondsToNextTimer();

}  // namespace web
