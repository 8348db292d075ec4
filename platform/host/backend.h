// Which host backend serves the platform layer: the real one (desktop/: SDL2, FluidSynth, ALSA,
// CUPS), or in the web build the browser's (web/), a null one that shows and plays nothing (null/),
// or a recording one that keeps what the program sent (frames, sounds, MIDI messages, print jobs)
// for tests (recording/). backend.cpp names each backend and its factories in one table; each host
// service (display.h, audio_output.h, midi_output.h, printers.h) is made from the chosen row on
// first use.
#pragma once

namespace host {

enum class Backend { Real, Null, Recording, Web };

// Chooses the backend; only before the first use of any host service. Unless it ran, the
// environment variable QUILLO_HOST decides ("null", "record"; anything else or unset: the real
// backend, or the web one in the web build).
void Select(Backend backend);

}  // namespace host
