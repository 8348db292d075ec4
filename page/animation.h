// The pace of the fill and clear animations: at most one frame per change of the tick count, a
// looping sound from the first frame more than 450 ms after the start, and the messages of the
// thread kept flowing while they run.
#pragma once

#include "platform/winapi.h"

class AnimationTiming {
 public:
  // Starts the clock of one animation at the current tick count.
  AnimationTiming();
  virtual ~AnimationTiming() {}

  // Waits, from a reading of the tick count, until the tick differs from the last frame's; the
  // tick it returns becomes the last frame's.
  DWORD WaitForNextTick(DWORD reading);
  // 1 exactly once: for the first frame tick later than the start + 450 ms.
  int StartsLoop(DWORD frameTick);
  int LoopStarted() const { return m_loopStarted; }

 private:
  DWORD m_startTick;
  DWORD m_loopStartTime;
  DWORD m_lastFrameTick;
  int m_loopStarted;
};

// Removes, translates and dispatches one waiting message of the thread, if there is one.
void HandleWaitingMessage();
