// The flood fill: a breadth-first walk from the clicked point that gives the fill colour to every
// pixel joined to it through 4-neighbours that are neither outline nor the fill colour.
#pragma once

#include "page/page_walk.h"
#include "page/point_queue.h"
#include "platform/winapi.h"

// A fill draws a frame after every 2,501 points taken from the queue.
const int FILL_POINTS_PER_FRAME = 2501;

class FloodWalk : public PageWalk {
 public:
  // pixels: width x height colour indices, bottom row first. (x, y) lies on the page; its own
  // pixel is coloured only when a neighbour reaches it.
  FloodWalk(BYTE* pixels, int width, int height, int x, int y, BYTE colour);
  ~FloodWalk() override {}

  // Over when the queue is empty or a queue node could not be allocated.
  int IsOver() const override { return m_outOfMemory || m_queue.IsEmpty(); }
  int OutOfMemory() const { return m_outOfMemory; }
  // Takes the oldest point and colours and queues its neighbours: up, down, left, right.
  // 0 when a queue node could not be allocated, which ends the walk.
  int TakePoint();
  int Step() override { return TakePoint(); }

 private:
  int Visit(int x, int y, int offset);

  BYTE* m_pixels;
  int m_width;
  int m_height;
  BYTE m_colour;
  int m_outOfMemory;
  PointQueue m_queue;
};

// Counts the points a fill takes and says when a frame is due.
class FillFrameRule {
 public:
  FillFrameRule() : m_pointCounter(0) {}
  virtual ~FillFrameRule() {}

  int FrameDue() {
    if (++m_pointCounter < FILL_POINTS_PER_FRAME) return 0;
    m_pointCounter = 0;
    return 1;
  }

 private:
  int m_pointCounter;
};
