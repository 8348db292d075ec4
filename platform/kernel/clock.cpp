#include "platform/kernel/clock.h"

#include <atomic>

#include "platform/kernel/steady_clock.h"

namespace kernel {
namespace {

std::atomic<bool> manual{false};
std::atomic<int64_t> manualNow{0};

}  // namespace

int64_t ClockMicroseconds() { return manual.load() ? manualNow.load() : SteadyMicroseconds(); }

void ClockSleep(int64_t microseconds) {
  if (manual.load()) {
    manualNow.fetch_add(microseconds);
    return;
  }
  SteadySleep(microseconds);
}

void ClockSleepToInterrupt(int64_t microseconds, int64_t interrupt) {
  if (manual.load() || microseconds <= 0 || interrupt <= 0) {
    ClockSleep(microseconds);
    return;
  }
  const int64_t due = ClockMicroseconds() + microseconds;
  ClockSleep((due + interrupt - 1) / interrupt * interrupt - ClockMicroseconds());
}

void UseManualClock(int64_t startMicroseconds) {
  manualNow.store(startMicroseconds);
  manual.store(true);
}

void AdvanceManualClock(int64_t microseconds) { manualNow.fetch_add(microseconds); }

}  // namespace kernel
