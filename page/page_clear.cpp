#include "page/page_clear.h"

#include <cstring>

#include "page/animation.h"
#include "page/load_pages.h"
#include "page/neighbours.h"
#include "shell/base/diagnostics.h"
#include "shell/base/sound_effects.h"

ClearWalk::ClearWalk(BYTE* pixels, BYTE* mask, int width, int height)
    : m_pixels(pixels),
      m_mask(mask),
      m_width(width),
      m_height(height),
      m_outOfMemory(0),
      m_current{CLEAR_SEED_X, CLEAR_SEED_Y},
      m_reference{CLEAR_SEED_X, CLEAR_SEED_Y},
      m_queue(CLEAR_SEED_X, CLEAR_SEED_Y) {
  m_outOfMemory = m_queue.IsEmpty();
}

int ClearWalk::Visit(int x, int y, int offset) {
  if (m_mask[offset] == CLEAR_MASK_REACHED) return 1;
  if (!m_queue.Push(x, y)) {
    m_outOfMemory = 1;
    return 0;
  }
  m_mask[offset] = CLEAR_MASK_REACHED;
  if (m_pixels[offset] != OUTLINE_INDEX) m_pixels[offset] = BLANK_INDEX;
  return 1;
}

int ClearWalk::RunWave() {
  const LONG waveEnd = m_reference.x + m_reference.y + CLEAR_WAVE_STEP;
  while (!m_queue.IsEmpty() && m_current.x + m_current.y < waveEnd) {
    const int x = m_queue.FrontX();
    const int y = m_queue.FrontY();
    m_current.x = x;
    m_current.y = y;
    auto visit = [this](int nx, int ny, int offset) { return Visit(nx, ny, offset); };
    if (!VisitNeighbours(x, y, m_width, m_height, visit)) return 0;
    m_queue.Pop();
  }
  m_reference = m_current;
  return 1;
}

void LoadPages::ClearPicDib(HWND window) {
  if (m_lpDib == nullptr) return;
  MarkCleared();
  const int width = m_bmp.bmiHeader.biWidth;
  const int height = m_bmp.bmiHeader.biHeight;
  if (ReplaceBuffer(m_lpDibWork, m_bmp.bmiHeader.biSizeImage) == nullptr) {
    LogMessage("LoadPages::ClearPicDib : no memory for the mask, page not cleared");
    return;
  }
  std::memset(m_lpDibWork, CLEAR_MASK_UNREACHED, width * height);

  PlayWave(WAVE_CLEAR);
  AnimationTiming timing;
  ClearWalk walk(m_lpDib, m_lpDibWork, width, height);
  RunningWalk running(*this, walk);
  while (!walk.IsOver()) {
    if (!walk.RunWave()) break;
    DWORD tick = timing.WaitForNextTick(GetTickCount());
    if (timing.StartsLoop(tick)) LoopWave(WAVE_CLEAR_LOOP);
    ShowPicDib(window);
    HandleWaitingMessage();
  }
  if (walk.OutOfMemory()) LogMessage("LoadPages::ClearPicDib : no memory for the point queue");
  ShowPicDib(window);
  if (timing.LoopStarted()) StopWave();
}
