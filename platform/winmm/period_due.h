// The due time of the multimedia timer period whose callback this thread runs, for the MIDI
// outputs that schedule what the callback sends.
#pragma once

#include <cstdint>

namespace winmm {

// Microseconds on std::chrono::steady_clock: on the timer thread inside a callback, the due time
// of that callback's own period; on any other thread, now.
int64_t PeriodDueMicroseconds();

}  // namespace winmm
