// The backends' factories of the host services. The program's table of backends
// (common/backend.cpp) starts with the build's own backend, ProgramBackend. The desktop's
// (desktop/) shows through SDL2, plays on SDL audio, offers the built-in synthesizer (FluidSynth)
// and the ALSA sequencer's ports, and prints through CUPS. The web build's (web/) shows on the
// page's canvas, takes its input, plays its effects through Web Audio and its tune on a SoundFont
// synthesizer in the browser, and prints through the browser's print. The test-support library's
// backends (null/, recording/) add their rows with AddBackend.
#pragma once

#include <memory>

#include "platform/host/audio_output.h"
#include "platform/host/display.h"
#include "platform/host/midi_output.h"
#include "platform/host/printers.h"

namespace host {

struct BackendRow {
  const char* name;  // QUILLO_HOST's value that chooses it
  std::unique_ptr<Display> (*display)();
  std::unique_ptr<AudioOutput> (*audio)();
  std::unique_ptr<MidiOutputs> (*midi)();
  std::unique_ptr<Printers> (*printers)();
};

// The program's own backend, the first row: the desktop's (desktop/program_backend.cpp), or in
// the web build the browser's (web/program_backend.cpp).
BackendRow ProgramBackend();

// Adds a backend after the program's own; only before the first use of any host service.
void AddBackend(const BackendRow& row);

// A backend of the test-support library added while the process starts, by a static object of
// its own folder.
struct BackendRegistration {
  explicit BackendRegistration(const BackendRow& row) { AddBackend(row); }
};

// The desktop's. Null when SDL's video cannot start (no display server).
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

}  // namespace host
