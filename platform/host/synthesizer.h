// The built-in synthesizer: FluidSynth with the system's default General MIDI soundfont
// (/usr/share/sounds/sf2/default-GM.sf2), mixed into the audio output while a port is open.
#pragma once

#include <memory>

#include "platform/host/midi_output.h"

namespace host {

// A port to the synthesizer, which is created at the first open and kept for the process; null
// when the soundfont cannot be loaded.
std::unique_ptr<MidiPort> OpenSynthesizer();

}  // namespace host
