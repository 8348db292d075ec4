// The display of the real backend, over SDL2.
#pragma once

#include <memory>

#include "platform/host/display.h"

namespace host {

// Null when SDL's video cannot start (no display server).
std::unique_ptr<Display> CreateSdlDisplay();

}  // namespace host
