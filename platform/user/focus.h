// Activation, keyboard focus and mouse capture.
#pragma once

#include "platform/user/window_list.h"

namespace user {

// Makes `target` (a top-level window, or null) the active window. In the background (the
// application not active) it only notes the window for when the application comes back, unless
// `foreground` makes the application active. With `moveFocus` the focus moves into it.
void Activate(HWND target, bool foreground, bool moveFocus);
// A mouse press on a window of an inactive top-level window activates it.
void ActivateOnPress(Window& pressed);
// The host window gained or lost the input focus: WM_ACTIVATEAPP TRUE or FALSE to the
// top-level windows (test: FocusAndActivation.HostFocusChangesActivateAndDeactivateTheApplication).
void SetApplicationActive(bool active);
bool IsApplicationActive();
// The window that was active when the application was last active.
HWND LastActiveWindow();

// `leaving` stops showing: another window takes the activation, and the focus and capture leave
// it; a child's focus goes to its parent.
void LeaveFocusAndActivation(Window& leaving);
// A window is disabled: the focus and the capture leave it and its children.
void TakeFocusAndCapture(Window& disabled);
// A destroyed window is forgotten.
void ForgetFocusOf(HWND window);

}  // namespace user
