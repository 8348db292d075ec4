// GetTickCount's clock-interrupt steps, the multimedia clock, timer periods and Sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/winapi.h"
#ifndef _WIN32
#include "platform/kernel/interrupt_periods.h"
#endif

namespace {

TEST(Ticks, TickCountSteps) {
  std::set<DWORD> steps;
  DWORD previous = GetTickCount();
  for (int changes = 0; changes < 8;) {
    const DWORD now = GetTickCount();
    if (now == previous) continue;
    steps.insert(now - previous);
    previous = now;
    ++changes;
  }
  // Whole clock interrupts of 15.625 ms, in whole milliseconds: 15 or 16 ms apart, or a few
  // interrupts apart when this thread was not running.
  for (DWORD step : steps) {
    const double interrupts = std::round(step / 15.625);
    EXPECT_GE(interrupts, 1.0) << step;
    EXPECT_LT(std::fabs(step - interrupts * 15.625), 1.0) << step;
  }
  EXPECT_GT(steps.count(15) + steps.count(16), 0u);
}

TEST(Ticks, TimeGetTimeHasMillisecondSteps) {
  ASSERT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  DWORD previous = timeGetTime();
  bool sawOneMillisecond = false;
  for (int changes = 0; changes < 20 && !sawOneMillisecond;) {
    const DWORD now = timeGetTime();
    if (now == previous) continue;
    sawOneMillisecond = now - previous == 1;
    previous = now;
    ++changes;
  }
  EXPECT_TRUE(sawOneMillisecond);
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}

TEST(Ticks, TimerCapsAndPeriods) {
  TIMECAPS caps{};
  EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_GE(caps.wPeriodMax, 1000u);
  EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps - 1), static_cast<MMRESULT>(TIMERR_NOCANDO));
  EXPECT_EQ(timeBeginPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
  EXPECT_EQ(timeEndPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
#ifndef _WIN32
  const int open = kernel::OpenInterruptPeriods();
  timeBeginPeriod(1);
  timeBeginPeriod(1);
  timeBeginPeriod(5);
  EXPECT_EQ(kernel::OpenInterruptPeriods(), open + 3);
  timeEndPeriod(1);
  timeEndPeriod(5);
  EXPECT_EQ(timeEndPeriod(5), static_cast<MMRESULT>(TIMERR_NOERROR));  // unmatched: no effect
  EXPECT_EQ(kernel::OpenInterruptPeriods(), open + 1);
  timeEndPeriod(1);
  EXPECT_EQ(kernel::OpenInterruptPeriods(), open);
#endif
}

TEST(Ticks, SleepWaitsAtLeastItsTime) {
  const DWORD start = timeGetTime();
  Sleep(30);
  EXPECT_GE(timeGetTime() - start, 30u);
}

#ifndef _WIN32
// Windows wakes a sleeping thread at a clock interrupt (Wine, whose Sleep keeps its own time,
// does not, so this is not run there): at the default rate a short sleep ends where the tick
// count moves, and while timeBeginPeriod(1) is open, within about a millisecond.
TEST(Ticks, SleepEndsAtAClockInterrupt) {
  for (int sleep = 0; sleep < 5; ++sleep) {
    const DWORD before = GetTickCount();
    Sleep(1);
    EXPECT_NE(GetTickCount(), before) << "sleep " << sleep;
  }
  ASSERT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  const DWORD start = timeGetTime();
  for (int sleep = 0; sleep < 20; ++sleep) Sleep(1);
  EXPECT_LT(timeGetTime() - start, 20 * 15u) << "20 sleeps of 1 ms";
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}
#endif

}  // namespace
