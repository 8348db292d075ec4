// The system's steady clock under the platform's clock (clock.h): steady_clock.cpp, or in the web
// build the browser's (steady_clock_web.cpp).
#pragma once

#include <cstdint>

namespace kernel {

// Microseconds since the system (or the page) started.
int64_t SteadyMicroseconds();
// Waits `microseconds` (at most a yield for 0 or less).
void SteadySleep(int64_t microseconds);

}  // namespace kernel
