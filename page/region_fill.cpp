#include "page/region_fill.h"

#include "page/animation.h"
#include "page/load_pages.h"
#include "page/neighbours.h"
#include "shell/base/diagnostics.h"
#include "shell/base/sound_effects.h"

FloodWalk::FloodWalk(BYTE* pixels, int width, int height, int x, int y, BYTE colour)
    : m_pixels(pixels),
      m_width(width),
      m_height(height),
      m_colour(colour),
      m_outOfMemory(0),
      m_queue(x, y) {
  m_outOfMemory = m_queue.IsEmpty();
}

int FloodWalk::Visit(int x, int y, int offset) {
  const BYTE pixel = m_pixels[offset];
  if (pixel == OUTLINE_INDEX || pixel == m_colour) return 1;
  if (!m_queue.Push(x, y)) {
    m_outOfMemory = 1;
    return 0;
  }
  m_pixels[offset] = m_colour;
  return 1;
}

int FloodWalk::TakePoint() {
  auto visit = [this](int x, int y, int offset) { return Visit(x, y, offset); };
  if (!VisitNeighbours(m_queue.FrontX(), m_queue.FrontY(), m_width, m_height, visit)) return 0;
  m_queue.Pop();
  return 1;
}

int LoadPages::IsPointOnDIBFillLocation(int x, int y, int colour) {
  if (x >= 0 && y >= 0 && x < m_bmp.bmiHeader.biWidth && y < m_bmp.bmiHeader.biHeight) {
    const int pixel = m_lpDib[(m_bmp.bmiHeader.biHeight - 1 - y) * m_bmp.bmiHeader.biWidth + x];
    if (pixel != OUTLINE_INDEX && pixel != colour) return 1;
  }
  LogMessage("LoadPages::IsPointOnDIBFillLocation NOT x %i y %i", x, y);
  return 0;
}

void LoadPages::FillPicDib(HWND window, int x, int y, int colour) {
  const int width = m_bmp.bmiHeader.biWidth;
  const int height = m_bmp.bmiHeader.biHeight;
  if (m_lpDib == nullptr || x < 0 || y < 0 || x >= width || y >= height) return;

  MarkPainted();
  PlayWave(PickUnplayed(WAVE_FILL_FIRST, WAVE_FILL_LAST));
  AnimationTiming timing;
  FillFrameRule frameRule;
  FloodWalk walk(m_lpDib, width, height, x, y, static_cast<BYTE>(colour));
  RunningWalk running(*this, walk);
  while (!walk.IsOver()) {
    if (!walk.TakePoint()) break;
    if (frameRule.FrameDue()) {
      DWORD tick = timing.WaitForNextTick(GetTickCount());
      if (timing.StartsLoop(tick)) LoopWave(WAVE_FILL_LOOP);
      ShowPicDib(window);
    }
    HandleWaitingMessage();
  }
  if (walk.OutOfMemory()) {
    LogMessage("LoadPages::FillPicDib : no memory for the point queue, the fill stopped early");
  }
  ShowPicDib(window);
  if (timing.LoopStarted()) StopWave();
}
