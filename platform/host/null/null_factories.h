// The null backend's factories: a windowless display whose input stream holds only what
// PostEvent put there, no sound, one silent synthesizer and no printers (no print server to
// reach). QUILLO_HOST=null chooses it in a test that links quillo_test_host.
#pragma once

#include "platform/host/factories.h"

namespace host {

std::unique_ptr<Display> CreateNullDisplay();
std::unique_ptr<AudioOutput> CreateNullAudioOutput();
std::unique_ptr<MidiOutputs> CreateNullMidiOutputs();
std::unique_ptr<Printers> CreateNullPrinters();

}  // namespace host
