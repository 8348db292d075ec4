// What the process holds at one moment: the platform's live graphics objects and windows, and the
// bytes in use on the heap.
#pragma once

#include <cstddef>

struct ResourceUse {
  int deviceContexts = 0;
  int bitmaps = 0;
  int brushes = 0;
  int windows = 0;
  size_t heapBytes = 0;  // allocated and not yet freed
};

ResourceUse MeasureResourceUse();
