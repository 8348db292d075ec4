// The program's main window in a benchmark's own process on the null host, with a data
// directory of the benchmark's own, opened on the colouring screen.
#pragma once

#include "platform/winapi.h"

// Creates the main window and opens the book; NULL when that failed.
HWND OpenBookForBenchmark(const char* name);
// Dispatches every message that is waiting.
void PumpMessages();
