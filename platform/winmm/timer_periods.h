// The timer periods open in this process: how many timeBeginPeriod calls wait for their
// timeEndPeriod (for tests of code that uses them), and the finest, which sets how often the
// clock interrupts and so when Sleep ends (kernel/ticks.cpp).
#pragma once

namespace winmm {

int OpenTimerPeriods();
// The least period in milliseconds that a timeBeginPeriod holds open, 0 when none is.
unsigned FinestOpenPeriod();

}  // namespace winmm
