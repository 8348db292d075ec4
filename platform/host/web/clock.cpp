// The web build's clock: the browser's monotonic clock; a sleep returns to the browser, so that
// the page shows what was drawn and the input and timers are served meanwhile.
#include "platform/host/clock.h"

#include <emscripten.h>

#include "platform/host/web/timers.h"

namespace host {

int64_t ClockMicroseconds() { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }

void ClockSleep(int64_t microseconds) {
  const int64_t due = ClockMicroseconds() + microseconds;
  do {
    const int timerMs = web::MillisecondsToNextTimer();
    int64_t wait = (due - ClockMicroseconds() + 999) / 1000;
    if (timerMs >= 0 && timerMs < wait) wait = timerMs;
    emscripten_sleep(static_cast<unsigned>(wait < 0 ? 0 : wait));
    web::RunDueTimers();
  } while (ClockMicroseconds() < due);
}

void ClockSleepToInterrupt(int64_t microseconds, int64_t interrupt) {
  if (microseconds <= 0 || interrupt <= 0) {
    ClockSleep(microseconds);
    return;
  }
  const int64_t due = ClockMicroseconds() + microseconds;
  ClockSleep((due + interrupt - 1) / interrupt * interrupt - ClockMicroseconds());
}

}  // namespace host
