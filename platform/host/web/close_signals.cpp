// A page receives no signals: the browser ends it by closing the tab, after each save has been
// written to the browser's storage (library.js).
#include "platform/host/close_signals.h"

namespace host {

void ForwardCloseSignals(Display&) {}

}  // namespace host
