// What every drawing call shares: from logical to device coordinates, and the parts of a device
// rectangle that a DC may draw on (its target's bounds, then its clip region).
#pragma once

#include "platform/gdi/objects.h"
#include "platform/gdi/rect.h"

namespace gdi {

// The device rectangle of a logical rectangle of `dc`.
inline RECT ToDevice(const DeviceContext& dc, const RECT& logical) {
  return Shifted(logical, dc.origin.x, dc.origin.y);
}

// Calls `draw(part)` for each drawable part of the device rectangle `rect`, and notes the part as
// changed in the target.
template <typename Draw>
void ForEachDrawable(DeviceContext& dc, const RECT& rect, Draw draw) {
  const RECT inTarget = CommonPart(rect, dc.target->Bounds());
  if (IsEmptyRect(inTarget)) return;
  const auto drawPart = [&](const RECT& part) {
    draw(part);
    dc.target->NoteChanged(part);
  };
  if (!dc.clipped) {
    drawPart(inTarget);
  } else {
    for (const RECT& clipRect : dc.clip.Rects()) {
      const RECT part = CommonPart(inTarget, clipRect);
      if (!IsEmptyRect(part)) drawPart(part);
    }
  }
}

// Whether every pixel of the device rectangle `rect` (within the target) is drawable in `dc`.
inline bool IsWhollyDrawable(const DeviceContext& dc, const RECT& rect) {
  if (!dc.clipped) return true;
  const auto area = [](const RECT& r) {
    return IsEmptyRect(r) ? 0L : static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  };
  long covered = 0;  // the clip region's rectangles are disjoint
  for (const RECT& clipRect : dc.clip.Rects()) covered += area(CommonPart(rect, clipRect));
  return covered == area(rect);
}

// Whether a device point is drawable in `dc`.
inline bool IsDrawable(const DeviceContext& dc, POINT device) {
  if (device.x < 0 || device.y < 0 || device.x >= dc.target->width ||
      device.y >= dc.target->height) {
    return false;
  }
  return !dc.clipped || dc.clip.Contains(device);
}

}  // namespace gdi
