// Full screen asked of the window manager before the window is mapped. SDL applies a full-screen
// request on X11 only once the window is mapped, and then waits up to 100 ms for the window to
// move twice and change size; a window that is already borderless and as large as its display
// does neither, so every start waited the whole 100 ms for its first frame, on a bare server as
// under a window manager. Written on the unmapped window, the state is the window's from its
// first map, and nothing waits for an answer.
#pragma once

#include <SDL.h>

namespace host {

// On SDL's X11 driver, for a window not yet shown: sets _NET_WM_STATE_FULLSCREEN as its state.
// False elsewhere, where SDL's own request serves.
bool SetX11FullScreenBeforeMap(SDL_Window* window);
// Ends the state set above: on the property while the window is unmapped, else asked of the
// window manager (EWMH's _NET_WM_STATE client message).
void EndX11FullScreen(SDL_Window* window);

}  // namespace host
