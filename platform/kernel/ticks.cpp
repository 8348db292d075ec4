#include "platform/kernel/ticks.h"

#include "platform/host/clock.h"

namespace {

constexpr int64_t kClockInterruptMicroseconds = 15625;

}  // namespace

// The tick count moves only at clock interrupts. Checked by ticks_test (TickCountSteps).
DWORD GetTickCount() {
  const int64_t interrupts = host::ClockMicroseconds() / kClockInterruptMicroseconds;
  return static_cast<DWORD>(interrupts * kClockInterruptMicroseconds / 1000);
}

void Sleep(DWORD milliseconds) { host::ClockSleep(int64_t{milliseconds} * 1000); }
