// The clock interrupt's period requests of this process, as timeBeginPeriod makes them and the
// kernel keeps them on Windows: how many wait for their end (for tests of code that makes them),
// and the finest, which sets how often the clock interrupts and so when Sleep ends (ticks.cpp).
#pragma once

namespace kernel {

void RequestInterruptPeriod(unsigned milliseconds);
// An end without a matching request changes nothing.
void EndInterruptPeriod(unsigned milliseconds);

int OpenInterruptPeriods();
// The least period in milliseconds that a request holds open, 0 when none is.
unsigned FinestInterruptPeriod();

}  // namespace kernel
