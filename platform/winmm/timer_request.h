// What timeSetEvent accepts, for each build's timer service.
#pragma once

#include "platform/winmm/mmtimer.h"

namespace winmm {

// A delay of 1..1000000 ms, a callback, and no event type but TIME_PERIODIC and
// TIME_KILL_SYNCHRONOUS. Windows takes a null callback and faults on the timer thread when it is
// due; here it is refused.
inline bool TimerRequestValid(UINT delay, LPTIMECALLBACK proc, UINT event) {
  return delay >= 1 && delay <= 1000000 && proc != nullptr &&
         (event & ~(TIME_PERIODIC | TIME_KILL_SYNCHRONOUS)) == 0;
}

}  // namespace winmm
