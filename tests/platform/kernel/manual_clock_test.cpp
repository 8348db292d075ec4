// The manual host clock that tests of paced code use: the tick count, the multimedia clock and
// Sleep all follow it.
#include <gtest/gtest.h>

#include "platform/kernel/clock.h"
#include "platform/winapi.h"

namespace {

TEST(ManualClock, TimeMovesOnlyWhenAdvancedOrSlept) {
  kernel::UseManualClock(1000000);
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(timeGetTime(), 1000u);
  kernel::AdvanceManualClock(15624);
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(timeGetTime(), 1015u);
  kernel::AdvanceManualClock(1);
  EXPECT_EQ(GetTickCount(), 1015u);  // the next clock interrupt, at 1015.625 ms
  Sleep(125);                        // returns at once, 125 ms later
  EXPECT_EQ(timeGetTime(), 1140u);
  EXPECT_EQ(GetTickCount(), 1140u);
}

}  // namespace
