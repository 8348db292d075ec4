#include "platform/winmm/clock.h"

#include <map>
#include <mutex>

#include "platform/kernel/clock.h"
#include "platform/winmm/timer_periods.h"

namespace {

constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;

// Begins not yet ended, by period. Never destroyed: static objects may end periods at exit.
struct OpenPeriods {
  std::mutex mutex;
  std::map<UINT, int> counts;
};

OpenPeriods& Periods() {
  static OpenPeriods* periods = new OpenPeriods;
  return *periods;
}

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
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  ++periods.counts[period];
  return TIMERR_NOERROR;
}

// An end without a matching begin is accepted and changes nothing, as Wine does.
MMRESULT timeEndPeriod(UINT period) {
  if (!InRange(period)) return TIMERR_NOCANDO;
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  auto found = periods.counts.find(period);
  if (found != periods.counts.end() && --found->second == 0) periods.counts.erase(found);
  return TIMERR_NOERROR;
}

namespace winmm {

int OpenTimerPeriods() {
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  int open = 0;
  for (const auto& entry : periods.counts) open += entry.second;
  return open;
}

unsigned FinestOpenPeriod() {
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  return periods.counts.empty() ? 0 : periods.counts.begin()->first;
}

}  // namespace winmm
