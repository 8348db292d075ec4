// SIGTERM, SIGINT and SIGHUP become a SessionEnding event in the display's input stream, which the
// user-interface thread hands to the application as Windows hands it the end of the session.
#pragma once

namespace host {

class Display;

// Installs the signal handlers once; from then on each signal posts SessionEnding to `display`.
void ForwardCloseSignals(Display& display);

}  // namespace host
