// Xlib ends the process on any protocol error it is not told to expect. A window manager can
// destroy a frame window between SDL's query of it and SDL's next request about it, so the
// error of a window that is gone is passed over; every other error goes to the handler that SDL
// put in place.
#pragma once

namespace host {

// Once SDL's X11 video driver has started.
void PassOverVanishedWindows();

// When a connection to the X server breaks, Xlib calls its IO-error handler and ends the process
// with 1 if that returns; nothing may call Xlib any more. Here `lost` is set, then `end` ends the
// session (host::EndSession, which does not return) on the thread of the Xlib call.
void EndSessionOnLostConnection(bool& lost, void (*end)());

}  // namespace host
