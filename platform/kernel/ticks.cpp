#include "platform/kernel/ticks.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/interrupt_periods.h"

namespace {

constexpr int64_t kClockInterruptMicroseconds = 15625;

}  // namespace

// The tick count moves only at clock interrupts. Checked by ticks_test (TickCountSteps).
DWORD GetTickCount() {
  const int64_t interrupts = kernel::ClockMicroseconds() / kClockInterruptMicroseconds;
  return static_cast<DWORD>(interrupts * kClockInterruptMicroseconds / 1000);
}

// A sleeping thread wakes at a clock interrupt: every 15.625 ms, or every P ms while a
// timeBeginPeriod(P) finer than that is open. So a loop that sleeps 1 ms at a time until the tick
// count moves wakes once a tick, not 16 times (test: Ticks.SleepEndsAtAClockInterrupt).
void Sleep(DWORD milliseconds) {
  const unsigned finest = kernel::FinestInterruptPeriod();
  const int64_t interrupt = finest != 0 && finest * int64_t{1000} < kClockInterruptMicroseconds
                                ? finest * int64_t{1000}
                                : kClockInterruptMicroseconds;
  kernel::ClockSleepToInterrupt(int64_t{milliseconds} * 1000, interrupt);
}
