// The recording backend's factories: it keeps what the program sent (frames, sounds, MIDI
// messages, print jobs) and takes what tests set (input, MIDI devices, destinations); tests read
// it through display_record.h, effect_record.h, midi_record.h and print_record.h.
// QUILLO_HOST=record chooses it in a test that links quillo_test_host.
#pragma once

#include "platform/host/factories.h"

namespace host {

std::unique_ptr<Display> CreateRecordingDisplay();
std::unique_ptr<AudioOutput> CreateRecordingAudioOutput();
std::unique_ptr<MidiOutputs> CreateRecordingMidiOutputs();
std::unique_ptr<Printers> CreateRecordingPrinters();

}  // namespace host
