// How far apart the multimedia timer's thread wakes at most. The periods that fall due between
// two wake-ups run together, so what their callbacks send reaches an output up to this long after
// its due time.
#pragma once

#include <cstdint>

namespace host {

constexpr int64_t kTimerBurstMicros = 15000;

}  // namespace host
