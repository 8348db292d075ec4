// SIGTERM, SIGINT and SIGHUP become a CloseRequested event in the display's input stream, so that
// the user-interface thread handles them like the window manager's close button.
#pragma once

namespace host {

class Display;

// Installs the signal handlers once; from then on each signal posts CloseRequested to `display`.
void ForwardCloseSignals(Display& display);

}  // namespace host
