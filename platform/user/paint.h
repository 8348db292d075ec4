// Update regions, the screen areas windows occupy, and presenting the screen to the host.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/window_list.h"

namespace user {

// The part of the screen where the window shows, its children included: its rectangle within
// its parents, less the siblings above it that clip siblings, less the top-level windows above.
gdi::Region VisibleArea(const Window& window);
// What the window's DCs draw on: VisibleArea less its children if it has WS_CLIPCHILDREN.
gdi::Region VisibleRegion(const Window& window);

// Adds `area` (client coordinates; null for all of it) to the update region; a window without
// WS_CLIPCHILDREN passes it on to its children (test:
// PaintCycle.ParentWithoutClipChildrenPassesItsInvalidationToTheChildren).
void Invalidate(Window& window, const gdi::Region* area, bool erase);
void Validate(Window& window, const gdi::Region* area);
// The window and all its children, whole.
void InvalidateTree(Window& window, bool erase);
// The part of a screen area that the window and its children cover, to be erased and painted.
void InvalidateScreenPart(Window& window, const gdi::Region& screenArea);
// The screen area that `leaving` showed in, now uncovered: invalidated in the windows below it,
// and cleared where no window is (test: PaintCycle.WindowBelowRepaintsWhatAPopupUncovers).
void InvalidateUncovered(const gdi::Region& screenArea, const Window& leaving);
// Drops the update regions of a window and its children that stop showing.
void ForgetUpdate(Window& window);

bool PaintPending();
// The first window, parents before children, that is shown and has a non-empty update region;
// with `filter`, only that window.
Window* NextWindowToPaint(HWND filter);

// Presents the screen if it changed since it was last presented.
void PresentIfChanged();
// The same, unless a window still has to paint.
void PresentIfIdle();

}  // namespace user
