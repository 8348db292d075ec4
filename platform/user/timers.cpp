// SetTimer and KillTimer.
#include "platform/user/timers.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/kernel/errors.h"
#include "platform/user/host_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_list.h"

namespace user {
namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT period;
  TIMERPROC proc;
  Clock::time_point due;
};

std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

UINT_PTR FreeThreadTimerId() {
  UINT_PTR id = 1;
  for (;;) {
    bool used = std::any_of(Timers().begin(), Timers().end(), [id](const Timer& timer) {
      return timer.window == nullptr && timer.id == id;
    });
    if (!used) return id;
    ++id;
  }
}

}  // namespace

bool TakeDueTimer(HWND filter, bool remove, MSG& out) {
  const Clock::time_point now = Clock::now();
  for (Timer& timer : Timers()) {
    if (timer.due > now) continue;
    if (filter != nullptr && filter != timer.window) continue;
    out = MSG{timer.window,  WM_TIMER,        timer.id, reinterpret_cast<LPARAM>(timer.proc),
              MessageTime(), CursorPosition()};
    if (remove) timer.due = now + std::chrono::milliseconds(timer.period);
    return true;
  }
  return false;
}

int MillisecondsToNextTimer() {
  if (Timers().empty()) return -1;
  const Clock::time_point now = Clock::now();
  Clock::time_point next = Timers().front().due;
  for (const Timer& timer : Timers()) next = std::min(next, timer.due);
  if (next <= now) return 0;
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1);
}

void KillWindowTimers(HWND window) {
  auto& timers = Timers();
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [window](const Timer& timer) { return timer.window == window; }),
               timers.end());
}

}  // namespace user

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd != nullptr && user::Find(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const UINT period =
      std::min<UINT>(std::max<UINT>(uElapse, USER_TIMER_MINIMUM), USER_TIMER_MAXIMUM);
  const auto due = user::Clock::now() + std::chrono::milliseconds(period);
  for (user::Timer& timer : user::Timers()) {
    if (timer.window == hWnd && timer.id == nIDEvent && (hWnd != nullptr || nIDEvent != 0)) {
      timer.period = period;
      timer.proc = lpTimerFunc;
      timer.due = due;
      return hWnd != nullptr ? (nIDEvent != 0 ? nIDEvent : 1) : nIDEvent;
    }
  }
  const UINT_PTR id = hWnd != nullptr ? nIDEvent : user::FreeThreadTimerId();
  user::Timers().push_back(user::Timer{hWnd, id, period, lpTimerFunc, due});
  return hWnd != nullptr ? (id != 0 ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto& timers = user::Timers();
  for (auto at = timers.begin(); at != timers.end(); ++at) {
    if (at->window == hWnd && at->id == uIDEvent) {
      timers.erase(at);
      return TRUE;
    }
  }
  return FALSE;
}
