// Each backend's factories of the host services, named by the table in backend.cpp. The web
// backend (web/, the web build's) shows on the page's canvas, takes its input, plays its effects
// through Web Audio its tune on a SoundFont synthesizer in the browser, and
// prints through the browser's print. The real
// backend (desktop/) shows through SDL2, plays on SDL audio, offers the built-in synthesizer
// (FluidSynth) and the ALSA sequencer's ports, and prints through CUPS. The null backend (null/)
// has a windowless display whose input stream holds only what PostEvent put there, plays nothing,
// has one silent synthesizer and no printers (no print server to reach). The recording backend
// (recording/) keeps what the program sent (frames, sounds, MIDI messages, print jobs) and takes
// what tests set (input, MIDI devices, destinations); tests read it through
// recording/display_record.h, effect_record.h, midi_record.h and print_record.h.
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

// The web build's: the page's canvas and input, its Web Audio, its SoundFont synthesizer, the
// browser's print.
std::unique_ptr<Display> CreateWebDisplay();
std::unique_ptr<AudioOutput> CreateWebAudioOutput();
std::unique_ptr<MidiOutputs> CreateWebMidiOutputs();
std::unique_ptr<Printers> CreateWebPrinters();

std::unique_ptr<Display> CreateNullDisplay();
std::unique_ptr<AudioOutput> CreateNullAudioOutput();
std::unique_ptr<MidiOutputs> CreateNullMidiOutputs();
std::unique_ptr<Printers> CreateNullPrinters();

std::unique_ptr<Display> CreateRecordingDisplay();
std::unique_ptr<AudioOutput> CreateRecordingAudioOutput();
std::unique_ptr<MidiOutputs> CreateRecordingMidiOutputs();
std::unique_ptr<Printers> CreateRecordingPrinters();

}  // namespace host
