// The recording backend's services, for tests: they keep what the program sent (frames, sounds,
// MIDI messages, print jobs) and take what the test sets (input, MIDI devices, destinations).
// The test-only views are display_record.h, effect_record.h, midi_record.h and print_record.h.
#pragma once

#include <memory>

#include "platform/host/audio_output.h"
#include "platform/host/display.h"
#include "platform/host/midi_output.h"
#include "platform/host/printers.h"

namespace host {

std::unique_ptr<Display> CreateRecordingDisplay();
std::unique_ptr<AudioOutput> CreateRecordingAudioOutput();
std::unique_ptr<MidiOutputs> CreateRecordingMidiOutputs();
std::unique_ptr<Printers> CreateRecordingPrinters();

}  // namespace host
