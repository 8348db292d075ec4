// The main window's procedure: each message to its handler.
#pragma once

#include "platform/winapi.h"

// Private messages, posted to the main window by the paint cycle.
#define MSG_CREATE_BUTTONS 2024
#define MSG_CREATE_INTRO_BUTTON 2026

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
