// The real backend's printers: the destinations CUPS knows, their default media, and jobs sent as
// PostScript.
#pragma once

#include <memory>

#include "platform/host/printers.h"

namespace host {

std::unique_ptr<Printers> CreateCupsPrinters();

}  // namespace host
