// Multimedia timers, through the Windows interface only.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/winapi.h"

namespace {

struct Calls {
  std::atomic<int> count{0};
  std::atomic<bool> wrongArguments{false};
  std::atomic<UINT> id{0};
};

void CALLBACK CountCalls(UINT id, UINT message, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2) {
  auto* calls = reinterpret_cast<Calls*>(user);
  if (message != 0 || dw1 != 0 || dw2 != 0 || (calls->id != 0 && calls->id != id)) {
    calls->wrongArguments = true;
  }
  ++calls->count;
}

bool WaitFor(const std::atomic<int>& count, int atLeast) {
  for (int wait = 0; wait < 400 && count < atLeast; ++wait) Sleep(5);
  return count >= atLeast;
}

TEST(MultimediaTimer, PeriodicTimerCallsWithItsIdAndUserData) {
  Calls calls;
  const UINT id =
      timeSetEvent(1, 0, CountCalls, reinterpret_cast<DWORD_PTR>(&calls), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  calls.id = id;
  EXPECT_TRUE(WaitFor(calls.count, 20));
  EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(TIMERR_NOERROR));
  const int count = calls.count;
  Sleep(20);
  EXPECT_EQ(calls.count, count);  // no call after the kill
  EXPECT_FALSE(calls.wrongArguments);
}

TEST(MultimediaTimer, OneShotTimerCallsOnceAndIsGone) {
  Calls calls;
  const UINT id = timeSetEvent(5, 0, CountCalls, reinterpret_cast<DWORD_PTR>(&calls), TIME_ONESHOT);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(WaitFor(calls.count, 1));
  Sleep(30);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

// An unknown timer gives MMSYSERR_INVALPARAM, as documented (Wine 8 answers TIMERR_NOCANDO).
TEST(MultimediaTimer, RefusesWhatItCannotTime) {
  Calls calls;
  const DWORD_PTR user = reinterpret_cast<DWORD_PTR>(&calls);
  EXPECT_EQ(timeSetEvent(0, 0, CountCalls, user, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeSetEvent(1000001, 0, CountCalls, user, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeKillEvent(0xFFFF), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
}

struct Periods {
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::atomic<int> count{0};
};

void CALLBACK CountPeriods(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* periods = reinterpret_cast<Periods*>(user);
  if (++periods->inside != 1) periods->overlapped = true;
  ++periods->count;
  --periods->inside;
}

// However the thread wakes, a 1 ms timer is called once for every period that has passed, never
// twice at once: 300 ms give about 300 calls (some may be lost to a thread delayed past 50 ms).
TEST(MultimediaTimer, PeriodicTimerCallsOncePerPeriodAndNeverTwiceAtOnce) {
  Periods periods;
  const DWORD start = timeGetTime();
  const UINT id =
      timeSetEvent(1, 0, CountPeriods, reinterpret_cast<DWORD_PTR>(&periods), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  Sleep(300);
  const int count = periods.count;
  const DWORD elapsed = timeGetTime() - start;
  timeKillEvent(id);
  EXPECT_GE(count, static_cast<int>(elapsed) / 2);  // one call a wake-up would give 40
  EXPECT_LE(count, static_cast<int>(elapsed) + 1);
  EXPECT_FALSE(periods.overlapped);
}

struct SlowCallback {
  std::atomic<int> entered{0};
  std::atomic<int> finished{0};
};

void CALLBACK TakeFiftyMilliseconds(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* slow = reinterpret_cast<SlowCallback*>(user);
  ++slow->entered;
  Sleep(50);
  ++slow->finished;
}

TEST(MultimediaTimer, KillFromAnotherThreadWaitsForTheRunningCallback) {
  SlowCallback slow;
  const UINT id = timeSetEvent(1, 0, TakeFiftyMilliseconds, reinterpret_cast<DWORD_PTR>(&slow),
                               TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
  // Killed whatever came, so that no callback runs on `slow` once the test has ended.
  const bool entered = WaitFor(slow.entered, 1);
  EXPECT_EQ(timeKillEvent(id), static_cast<MMRESULT>(TIMERR_NOERROR));
  ASSERT_TRUE(entered);
  EXPECT_EQ(slow.finished, slow.entered);
}

struct SelfKill {
  std::atomic<int> calls{0};
  std::atomic<MMRESULT> result{0xFFFF};
};

void CALLBACK KillOwnTimer(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* self = reinterpret_cast<SelfKill*>(user);
  if (++self->calls == 1) self->result = timeKillEvent(id);
}

TEST(MultimediaTimer, KillFromInsideTheCallbackReturnsAtOnce) {
  SelfKill self;
  ASSERT_NE(timeSetEvent(1, 0, KillOwnTimer, reinterpret_cast<DWORD_PTR>(&self),
                         TIME_PERIODIC | TIME_KILL_SYNCHRONOUS),
            0u);
  ASSERT_TRUE(WaitFor(self.calls, 1));
  Sleep(30);
  EXPECT_EQ(self.calls, 1);
  EXPECT_EQ(self.result, static_cast<MMRESULT>(TIMERR_NOERROR));
}

}  // namespace
