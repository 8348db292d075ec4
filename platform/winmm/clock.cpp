#include "platform/winmm/clock.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/interrupt_periods.h"

namespace {

constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;

bool InRange(UINT period) { return period >= kPeriodMin && period <= kPeriodMax; }

}  // namespace

DWORD timeGetTime() { return static_cast<DWORD>(kernel::ClockMicroseconds() / 1000); }

MMRESULT timeGetDevCaps(LPTIMECAPS caps, UINT size) {
  if (caps == nullptr || size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
  caps->wPeriodMin = kPeriodMin;
  caps->wPeriodMax = kPeriodMax;
  return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT period) {
  if (!InRange(period)) return TIMERR_NOCANDO;
  kernel::RequestInterruptPeriod(period);
  return TIMERR_NOERROR;
}

// An end without a matching begin is accepted and changes nothing, as Wine does.
MMRESULT timeEndPeriod(UINT period) {
  if (!InRange(period)) return TIMERR_NOCANDO;
  kernel::EndInterruptPeriod(period);
  return TIMERR_NOERROR;
}
