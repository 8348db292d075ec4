// SIGTERM, SIGINT and SIGHUP end the session: each becomes a SessionEnds event in the display's
// input stream, which the user-interface thread takes wherever it is waiting for messages.
#pragma once

namespace host {

class Display;

// Installs the signal handlers once; from then on each signal posts SessionEnds to `display`.
void ForwardCloseSignals(Display& display);

}  // namespace host
