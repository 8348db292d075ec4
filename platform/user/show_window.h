// Showing, hiding, minimising, moving and raising windows.
#pragma once

#include "platform/user/window_list.h"

namespace user {

// Hides a window: what it uncovered is painted again, and the focus and activation leave it.
void HideWindow(Window& window);
// The host window was minimised or restored: so are the visible top-level windows.
void SetMinimisedByHost(bool minimised);
// Brings a top-level window, with the windows it owns above it, to the top of the Z order.
void RaiseToTop(Window& topLevel);
// An unowned top-level window's title becomes the host window's.
void ShowTitleOnHost(const Window& window);
// The host window shows while a top-level window is visible.
void UpdateHostVisibility();

}  // namespace user
