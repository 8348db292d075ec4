// The displays of the null and recording backends: no window; the input stream holds only what
// PostEvent put there.
#pragma once

#include <memory>

#include "platform/host/display.h"

namespace host {

std::unique_ptr<Display> CreateNullDisplay();
std::unique_ptr<RecordingDisplay> CreateRecordingDisplay();

}  // namespace host
