// Live counts of the platform's graphics objects (stock objects excluded), for tests that check
// that a long run does not leak them.
#pragma once

namespace gdi {

struct ObjectCounts {
  int deviceContexts;  // memory, display and raster DCs
  int bitmaps;
  int brushes;
};

ObjectCounts LiveObjectCounts();

}  // namespace gdi
