// Window timers: WM_TIMER is made when a timer is due and a message is asked for.
#pragma once

#include "platform/user/user.h"

namespace user {

// A due timer of `filter` (null: any), as WM_TIMER; taking it starts its next period.
bool TakeDueTimer(HWND filter, bool remove, MSG& out);
// Until the next timer is due; -1 without timers.
int MillisecondsToNextTimer();
void KillWindowTimers(HWND window);

}  // namespace user
