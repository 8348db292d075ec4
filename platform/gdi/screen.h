// The screen as a raster, for the files of this family.
#pragma once

#include <memory>

#include "platform/gdi/changed_area.h"
#include "platform/gdi/objects.h"

namespace gdi {

struct DrawnDib;

// What the screen keeps beside its pixels.
struct ScreenState {
  explicit ScreenState(int height);
  ~ScreenState();
  ChangedArea changed;              // drawn on since the host last took it
  std::unique_ptr<DrawnDib> drawn;  // what it shows of a DIB (drawn_dib.h), or null
};

Bitmap& ScreenBitmap();
// What GetDeviceCaps reports for the screen and for memory DCs compatible with it.
DeviceCaps ScreenCaps();

}  // namespace gdi
