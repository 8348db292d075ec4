// The program's main window in a benchmark's own process, with a data directory of the
// benchmark's own, opened on the colouring screen.
#pragma once

#include "platform/winapi.h"
#include "tests/support/program_window.h"

// Creates the main window with a data directory of its own and opens the book, on the host
// backend in use; NULL when that failed.
HWND OpenBook(const char* name);
// The same on the null host.
HWND OpenBookForBenchmark(const char* name);
