#include "page/animation.h"

namespace {

const DWORD LOOP_SOUND_DELAY = 450;

}  // namespace

AnimationTiming::AnimationTiming()
    : m_startTick(GetTickCount()),
      m_loopStartTime(m_startTick + LOOP_SOUND_DELAY),
      m_lastFrameTick(m_startTick),
      m_loopStarted(0) {}

DWORD AnimationTiming::WaitForNextTick(DWORD reading) {
  while (reading == m_lastFrameTick) {
    Sleep(1);
    reading = GetTickCount();
  }
  m_lastFrameTick = reading;
  return reading;
}

int AnimationTiming::StartsLoop(DWORD frameTick) {
  // Compared as a difference, so that the tick count wrapping round keeps the order.
  if (m_loopStarted || static_cast<LONG>(frameTick - m_loopStartTime) <= 0) return 0;
  m_loopStarted = 1;
  return 1;
}

void HandleWaitingMessage() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
  if (msg.message == WM_QUIT) {
    // Leave it for the message loop, or the program would never end.
    PostQuitMessage(static_cast<int>(msg.wParam));
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}
