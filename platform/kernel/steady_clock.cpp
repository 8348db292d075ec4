#include "platform/kernel/steady_clock.h"

#include <chrono>
#include <thread>

namespace kernel {

// steady_clock is CLOCK_MONOTONIC here: time since the system started.
int64_t SteadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadySleep(int64_t microseconds) {
  if (microseconds <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace kernel
