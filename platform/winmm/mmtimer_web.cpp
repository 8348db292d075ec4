// The web build's multimedia timers: a page has one thread, so the callbacks that Windows runs on
// the timer thread run whenever the program waits (in Sleep, and for input) or polls for input.
#include <algorithm>
#include <map>

#include "platform/host/web/timer_service.h"
#include "platform/kernel/clock.h"
#include "platform/winapi.h"
#include "platform/winmm/period_due.h"
#include "platform/winmm/timer_request.h"

namespace {

struct Timer {
  int64_t period;  // microseconds
  LPTIMECALLBACK proc;
  DWORD_PTR user;
  bool periodic;
  int64_t due;
};

// A periodic timer keeps its schedule unless it fell more than this behind (as the desktop's).
constexpr int64_t kMaxLagMicroseconds = 50000;

std::map<UINT, Timer>& Timers() {
  static std::map<UINT, Timer> timers;
  return timers;
}

UINT nextId = 1;
bool running = false;  // inside a callback: ServeTimers does not nest
int64_t runningDue = 0;

// Runs, in order of due time, every period that has come due, each once with its own due time.
void RunDueTimers() {
  if (running) return;
  std::map<UINT, Timer>& timers = Timers();
  for (;;) {
    const int64_t now = kernel::ClockMicroseconds();
    auto next = timers.end();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
      if (next == timers.end() || it->second.due < next->second.due) next = it;
    }
    if (next == timers.end() || next->second.due > now) return;
    const UINT id = next->first;
    const Timer timer = next->second;
    if (timer.periodic) {
      next->second.due += timer.period;
      if (next->second.due + kMaxLagMicroseconds < now) next->second.due = now + timer.period;
    } else {
      timers.erase(next);
    }
    running = true;
    runningDue = timer.due;
    timer.proc(id, 0, timer.user, 0, 0);
    running = false;
  }
}

// Milliseconds until the next period is due (0: one is due), or -1 with no timer set.
int MillisecondsToNextTimer() {
  if (Timers().empty()) return -1;
  int64_t due = Timers().begin()->second.due;
  for (const auto& entry : Timers()) due = std::min(due, entry.second.due);
  const int64_t left = due - kernel::ClockMicroseconds();
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

int ServeTimers() {
  RunDueTimers();
  return MillisecondsToNextTimer();
}

}  // namespace

MMRESULT WINAPI timeSetEvent(UINT uDelay, UINT, LPTIMECALLBACK fptc, DWORD_PTR dwUser,
                             UINT fuEvent) {
  if (!winmm::TimerRequestValid(uDelay, fptc, fuEvent)) return 0;
  static const bool served = [] {
    kernel::SetSleepService(ServeTimers);
    host::web::SetTimerService(ServeTimers);
    return true;
  }();
  (void)served;
  const UINT id = nextId++;
  if (nextId == 0) nextId = 1;
  const int64_t period = int64_t{uDelay} * 1000;
  Timers()[id] = Timer{period, fptc, dwUser, (fuEvent & TIME_PERIODIC) != 0,
                       kernel::ClockMicroseconds() + period};
  return id;
}

MMRESULT WINAPI timeKillEvent(UINT uTimerID) {
  return Timers().erase(uTimerID) == 0 ? MMSYSERR_INVALPARAM : TIMERR_NOERROR;
}

namespace winmm {

int64_t PeriodDueMicroseconds() { return running ? runningDue : kernel::ClockMicroseconds(); }

}  // namespace winmm
