// For tests of code that uses the timer periods: how many timeBeginPeriod calls of this process
// are waiting for their timeEndPeriod.
#pragma once

namespace winmm {

int OpenTimerPeriods();

}  // namespace winmm
