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

// Calls `draw(part)` for each drawable part of the device rectangle `rect`, and notes the part's
// rows as changed in the target.
template <typename Draw>
void ForEachDrawable(DeviceContext& dc, const RECT& rect, Draw draw) {
  const RECT inTarget = CommonPart(rect, dc.target->Bounds());
  if (IsEmptyRect(inTarget)) return;
  const auto drawPart = [&](const RECT& part) {
    draw(part);
    dc.target->NoteChangedRows(part.top, part.bottom);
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

// Whether a device point is drawable in `dc`.
inline bool IsDrawable(const DeviceContext& dc, POINT device) {
  if (device.x < 0 || device.y < 0 || device.x >= dc.target->width ||
      device.y >= dc.target->height) {
    return false;
  }
  return !dc.clipped || dc.clip.Contains(device);
}

}  // namespace gdi
