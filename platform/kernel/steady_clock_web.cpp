// The web build's steady clock: the browser's monotonic clock. A sleep returns to the browser, so
// that the page shows what was drawn and takes input meanwhile, and serves the multimedia timers
// that come due on the way (clock.h, SetSleepService).
#include <emscripten.h>

#include "platform/kernel/clock.h"
#include "platform/kernel/steady_clock.h"

namespace kernel {
namespace {

int (*sleepService)() = nullptr;

}  // namespace

void SetSleepService(int (*serve)()) { sleepService = serve; }

int64_t SteadyMicroseconds() { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }

void SteadySleep(int64_t microseconds) {
  const int64_t due = SteadyMicroseconds() + microseconds;
  do {
    const int serviceMs = sleepService != nullptr ? sleepService() : -1;
    int64_t wait = (due - SteadyMicroseconds() + 999) / 1000;
    if (serviceMs >= 0 && serviceMs < wait) wait = serviceMs;
    emscripten_sleep(static_cast<unsigned>(wait < 0 ? 0 : wait));
  } while (SteadyMicroseconds() < due);
  if (sleepService != nullptr) sleepService();
}

}  // namespace kernel
