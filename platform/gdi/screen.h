// The screen as a raster, for the files of this family.
#pragma once

#include "platform/gdi/objects.h"

namespace gdi {

Bitmap& ScreenBitmap();
// What GetDeviceCaps reports for the screen and for memory DCs compatible with it.
DeviceCaps ScreenCaps();

}  // namespace gdi
