// The null backend's services: a display without a window whose input stream holds only what
// PostEvent put there, an audio output that plays nothing, one silent synthesizer, and no printers
// (no print server to reach).
#pragma once

#include <memory>

#include "platform/host/audio_output.h"
#include "platform/host/display.h"
#include "platform/host/midi_output.h"
#include "platform/host/printers.h"

namespace host {

std::unique_ptr<Display> CreateNullDisplay();
std::unique_ptr<AudioOutput> CreateNullAudioOutput();
std::unique_ptr<MidiOutputs> CreateNullMidiOutputs();
std::unique_ptr<Printers> CreateNullPrinters();

}  // namespace host
