// The built-in synthesizer: FluidSynth with a General MIDI soundfont, mixed into the audio output
// while a port is open. The soundfont is the file QUILLO_SOUNDFONT names when it loads, else the
// small TimGM6mb when it is installed, else the system's default
// (/usr/share/sounds/sf2/default-GM.sf2). Where FluidSynth plays them cleanly, only the samples of
// the instruments chosen are loaded.
// Each message is heard at the sample of its due time, a constant latency later.
#pragma once

#include <memory>

#include "platform/host/midi_output.h"

namespace host {

// A port to the synthesizer, which is created at the first open and kept for the process; null
// when no soundfont can be loaded.
std::unique_ptr<MidiPort> OpenSynthesizer();

}  // namespace host
