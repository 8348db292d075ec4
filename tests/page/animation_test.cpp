// The pace of the animations and the message they let through per step.
#include "page/animation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An AnimationTiming together with the tick count it started at.
struct StartedTiming {
  StartedTiming() {
    do {
      start = GetTickCount();
      timing.reset(new AnimationTiming);
    } while (GetTickCount() != start);
  }
  DWORD start;
  std::unique_ptr<AnimationTiming> timing;
};

TEST(AnimationTiming, LoopStartsOnceAtTheFirstFrameAfter450Milliseconds) {
  StartedTiming started;
  AnimationTiming& timing = *started.timing;
  EXPECT_EQ(timing.StartsLoop(started.start + 100), 0);
  EXPECT_EQ(timing.StartsLoop(started.start + 450), 0);
  EXPECT_EQ(timing.LoopStarted(), 0);
  EXPECT_EQ(timing.StartsLoop(started.start + 451), 1);
  EXPECT_EQ(timing.LoopStarted(), 1);
  EXPECT_EQ(timing.StartsLoop(started.start + 900), 0);
}

TEST(AnimationTiming, FramesNeverShareATick) {
  StartedTiming started;
  AnimationTiming& timing = *started.timing;
  // A reading that differs from the last frame's tick is taken as it is.
  EXPECT_EQ(timing.WaitForNextTick(started.start + 5), started.start + 5);
  // One equal to it waits for the next tick.
  const DWORD next = timing.WaitForNextTick(started.start + 5);
  EXPECT_NE(next, started.start + 5);
  const DWORD after = timing.WaitForNextTick(next);
  EXPECT_NE(after, next);
  EXPECT_GE(static_cast<LONG>(after - next), 15);
}

TEST(HandleWaitingMessage, TakesOneMessagePerCall) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Without a window these are messages of the thread.
  PostMessageA(nullptr, WM_USER + 1, 0, 0);
  PostMessageA(nullptr, WM_USER + 2, 0, 0);
  HandleWaitingMessage();
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  HandleWaitingMessage();  // nothing waiting: returns at once
}

TEST(HandleWaitingMessage, LeavesQuitForTheMessageLoop) {
  PostQuitMessage(7);
  HandleWaitingMessage();
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
