// Window classes: those the program registers, and the system's "button", "static" and dialog
// classes.
#pragma once

#include "platform/user/window_list.h"

namespace user {

// By name (any case) or atom; null when no such class is registered.
const WindowClass* FindClass(LPCSTR nameOrAtom);

// The procedures of the system classes.
LRESULT CALLBACK ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
