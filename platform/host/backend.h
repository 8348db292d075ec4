// Which host backend serves the platform layer. The program's table (common/backend.cpp) holds
// the desktop backend alone (desktop/: SDL2, FluidSynth, ALSA, CUPS). Tests link the test-support
// library quillo_test_host, whose backends add themselves to it: a null one that shows and plays
// nothing (null/) and a recording one that keeps what the program sent for tests (recording/).
// Each host service (display.h, audio_output.h, midi_output.h, printers.h) is made from the
// chosen backend on first use.
#pragma once

namespace host {

// Chooses the backend by its name; only before the first use of any host service. Unless it ran,
// the environment variable QUILLO_HOST names it; a name no backend has, or none, chooses the
// desktop backend.
void Select(const char* name);

}  // namespace host
