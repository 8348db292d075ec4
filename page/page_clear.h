// The clear: a breadth-first walk over the whole page from its centre that turns every pixel but
// the outline back into paper, in waves that each widen the cleared diamond by 6 pixels.
#pragma once

#include "page/page_geometry.h"
#include "page/page_walk.h"
#include "page/point_queue.h"
#include "platform/winapi.h"

// The clear starts at the centre of the largest page; every page that loads contains it.
const int CLEAR_SEED_X = PAGE_WIDTH / 2;
const int CLEAR_SEED_Y = PAGE_HEIGHT / 2;
// A wave ends with the first point whose x + y lies this far beyond the end of the last wave.
const int CLEAR_WAVE_STEP = 6;

// Mask bytes: 1 not reached yet, 225 reached.
const BYTE CLEAR_MASK_UNREACHED = 1;
const BYTE CLEAR_MASK_REACHED = 225;

class ClearWalk : public PageWalk {
 public:
  // pixels and mask: width x height bytes each, bottom row first; the mask starts unreached.
  ClearWalk(BYTE* pixels, BYTE* mask, int width, int height);
  ~ClearWalk() override {}

  int IsOver() const override { return m_outOfMemory || m_queue.IsEmpty(); }
  int OutOfMemory() const { return m_outOfMemory; }
  // Takes points until one ends the wave or the queue is empty. 0 when a queue node could not
  // be allocated, which ends the walk.
  int RunWave();
  int Step() override { return RunWave(); }

 private:
  int Visit(int x, int y, int offset);

  BYTE* m_pixels;
  BYTE* m_mask;
  int m_width;
  int m_height;
  int m_outOfMemory;
  POINT m_current;    // the last point taken
  POINT m_reference;  // the point that ended the last wave
  PointQueue m_queue;
};
