#include "platform/kernel/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace kernel {
namespace {

std::atomic<bool> manual{false};
std::atomic<int64_t> manualNow{0};

}  // namespace

int64_t ClockMicroseconds() {
  if (manual.load()) return manualNow.load();
  // steady_clock is CLOCK_MONOTONIC here: time since the system started.
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void ClockSleep(int64_t microseconds) {
  if (manual.load()) {
    manualNow.fetch_add(microseconds);
    return;
  }
  if (microseconds <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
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
