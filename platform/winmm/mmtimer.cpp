#include "platform/winmm/mmtimer.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/host/timer_burst.h"
#include "platform/winmm/clock.h"
#include "platform/winmm/period_due.h"
#include "platform/winmm/timer_request.h"

namespace {

using Clock = std::chrono::steady_clock;

// The due time of the period whose callback runs on this thread; none outside a callback.
thread_local Clock::time_point runningDue{};
thread_local bool inCallback = false;

// One thread runs the callbacks of every timer of the process, one at a time, as Windows does.
// It wakes at most every kBurst and then runs, in order, every period that has come due since,
// as Windows does for a thread that was delayed: each period once, each with its own due time.
class TimerService {
 public:
  ~TimerService() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (!thread_.joinable()) return;
    if (std::this_thread::get_id() == thread_.get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }

  UINT Set(UINT delay, LPTIMECALLBACK proc, DWORD_PTR user, bool periodic) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return 0;
    if (!thread_.joinable()) thread_ = std::thread(&TimerService::Run, this);
    const UINT id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    const auto period = std::chrono::milliseconds(delay);
    timers_[id] = Timer{period, proc, user, periodic, Clock::now() + period};
    wake_.notify_all();
    return id;
  }

  // Kill from another thread waits for a running callback of the timer: test
  // MultimediaTimer.KillFromAnotherThreadWaitsForTheRunningCallback. An unknown or fired
  // one-shot timer gives MMSYSERR_INVALPARAM as documented
  // (MultimediaTimer.RefusesWhatItCannotTime).
  MMRESULT Kill(UINT id) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (timers_.erase(id) == 0) return MMSYSERR_INVALPARAM;
    if (std::this_thread::get_id() != thread_.get_id()) {
      finished_.wait(lock, [&] { return running_ != id; });
    }
    wake_.notify_all();
    return TIMERR_NOERROR;
  }

 private:
  struct Timer {
    Clock::duration period;
    LPTIMECALLBACK proc;
    DWORD_PTR user;
    bool periodic;
    Clock::time_point due;
  };

  // A periodic timer keeps its schedule: a late callback is followed by the ones it delayed,
  // unless it fell more than kMaxLag behind, when the schedule starts again from now.
  static constexpr std::chrono::milliseconds kMaxLag{50};
  static constexpr std::chrono::microseconds kBurst{host::kTimerBurstMicros};

  void Run() {
    pthread_setname_np(pthread_self(), "mmtimer");
    std::unique_lock<std::mutex> lock(mutex_);
    Clock::time_point burstStart{};  // when the thread last woke to run callbacks
    bool inBurst = false;            // it has not waited since
    while (!stopping_) {
      if (timers_.empty()) {
        wake_.wait(lock);
        continue;
      }
      auto next = timers_.begin();
      for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due < next->second.due) next = it;
      }
      const Clock::time_point now = Clock::now();
      // A copy: the timer may be killed, and its entry freed, while this thread waits.
      const Clock::time_point due = next->second.due;
      if (now < due || (!inBurst && now < burstStart + kBurst)) {
        inBurst = false;
        wake_.wait_until(lock, std::max(due, burstStart + kBurst));
        continue;
      }
      if (!inBurst) burstStart = now;
      inBurst = true;
      const UINT id = next->first;
      const Timer timer = next->second;
      if (timer.periodic) {
        next->second.due += timer.period;
        if (next->second.due + kMaxLag < now) next->second.due = now + timer.period;
      }
      running_ = id;
      lock.unlock();
      runningDue = due;
      inCallback = true;
      timer.proc(id, 0, timer.user, 0, 0);
      inCallback = false;
      lock.lock();
      running_ = 0;
      if (!timer.periodic) timers_.erase(id);
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;      // the timer table changed, or the service stops
  std::condition_variable finished_;  // a callback returned
  std::map<UINT, Timer> timers_;
  UINT nextId_ = 1;
  UINT running_ = 0;  // the timer whose callback runs now, 0 for none
  bool stopping_ = false;
  std::thread thread_;
};

TimerService& Service() {
  static TimerService service;
  return service;
}

}  // namespace

MMRESULT WINAPI timeSetEvent(UINT uDelay, UINT, LPTIMECALLBACK fptc, DWORD_PTR dwUser,
                             UINT fuEvent) {
  if (!winmm::TimerRequestValid(uDelay, fptc, fuEvent)) return 0;
  return Service().Set(uDelay, fptc, dwUser, (fuEvent & TIME_PERIODIC) != 0);
}

MMRESULT WINAPI timeKillEvent(UINT uTimerID) { return Service().Kill(uTimerID); }

namespace winmm {

int64_t PeriodDueMicroseconds() {
  const Clock::time_point due = inCallback ? runningDue : Clock::now();
  return std::chrono::duration_cast<std::chrono::microseconds>(due.time_since_epoch()).count();
}

}  // namespace winmm
