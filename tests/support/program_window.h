// The program's main window in a test's or a benchmark's own process, made as start-up makes it.
#pragma once

#include "platform/winapi.h"

// Registers the class, creates the main window and paints the intro; NULL when creation failed.
HWND CreateProgramWindow();
// Dismisses the intro (command 1008) and dispatches what that leaves waiting.
void DismissIntro(HWND window);
// Dispatches every message that is waiting (timers only when due).
void PumpWaitingMessages();
