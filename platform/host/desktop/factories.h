// The real backend's services: the display over SDL2, the audio output on SDL audio, the built-in
// synthesizer (FluidSynth) and the ALSA sequencer's ports as MIDI outputs, and the printers CUPS
// knows.
#pragma once

#include <memory>

#include "platform/host/audio_output.h"
#include "platform/host/display.h"
#include "platform/host/midi_output.h"
#include "platform/host/printers.h"

namespace host {

// Null when SDL's video cannot start (no display server).
std::unique_ptr<Display> CreateSdlDisplay();
std::unique_ptr<AudioOutput> CreateSdlAudioOutput();
std::unique_ptr<MidiOutputs> CreateDesktopMidiOutputs();
std::unique_ptr<Printers> CreateCupsPrinters();

}  // namespace host
