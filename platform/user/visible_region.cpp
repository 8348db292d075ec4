#include "platform/gdi/display.h"
#include "platform/host/display.h"
#include "platform/user/paint.h"

namespace user {

gdi::Region VisibleArea(const Window& window) {
  if (!IsShown(window)) return gdi::Region();
  gdi::Region area(ScreenRect(window));
  area.Intersect(RECT{0, 0, host::kDisplayWidth, host::kDisplayHeight});
  const Window* at = &window;
  for (const Window* parent = Parent(*at); parent != nullptr; parent = Parent(*at)) {
    area.Intersect(ScreenRect(*parent));
    if ((at->style & WS_CLIPSIBLINGS) != 0) {
      for (HWND sibling : parent->children) {
        if (sibling == at->handle) break;
        const Window* above = Find(sibling);
        if (above != nullptr && (above->style & WS_VISIBLE) != 0) area.Subtract(ScreenRect(*above));
      }
    }
    at = parent;
  }
  for (HWND topLevel : TopLevels()) {
    if (topLevel == at->handle) break;
    const Window* above = Find(topLevel);
    if (above != nullptr && IsShown(*above)) area.Subtract(ScreenRect(*above));
  }
  return area;
}

gdi::Region VisibleRegion(const Window& window) {
  gdi::Region region = VisibleArea(window);
  if ((window.style & WS_CLIPCHILDREN) == 0) return region;
  for (HWND childHandle : window.children) {
    const Window* child = Find(childHandle);
    if (child != nullptr && (child->style & WS_VISIBLE) != 0) region.Subtract(ScreenRect(*child));
  }
  return region;
}

}  // namespace user
