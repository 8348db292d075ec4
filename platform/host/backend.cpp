#include "platform/host/backend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/host/close_signals.h"
#include "platform/host/factories.h"

namespace host {
namespace {

struct BackendRow {
  Backend backend;
  const char* name;  // QUILLO_HOST's value that chooses it
  std::unique_ptr<Display> (*display)();
  std::unique_ptr<AudioOutput> (*audio)();
  std::unique_ptr<MidiOutputs> (*midi)();
  std::unique_ptr<Printers> (*printers)();
};

// The first row is the default.
const BackendRow kBackends[] = {
#ifdef __EMSCRIPTEN__
    {Backend::Web, "web", CreateWebDisplay, CreateWebAudioOutput, CreateWebMidiOutputs,
     CreateWebPrinters},
#else
    {Backend::Real, "real", CreateSdlDisplay, CreateSdlAudioOutput, CreateDesktopMidiOutputs,
     CreateCupsPrinters},
#endif
    {Backend::Null, "null", CreateNullDisplay, CreateNullAudioOutput, CreateNullMidiOutputs,
     CreateNullPrinters},
    {Backend::Recording, "record", CreateRecordingDisplay, CreateRecordingAudioOutput,
     CreateRecordingMidiOutputs, CreateRecordingPrinters},
};

Backend FromEnvironment() {
  const char* name = std::getenv("QUILLO_HOST");
  for (const BackendRow& row : kBackends) {
    if (name != nullptr && std::strcmp(name, row.name) == 0) return row.backend;
  }
  return kBackends[0].backend;
}

Backend& Chosen() {
  static Backend backend = FromEnvironment();
  return backend;
}

const BackendRow& Row() {
  for (const BackendRow& row : kBackends) {
    if (row.backend == Chosen()) return row;
  }
  return kBackends[0];
}

// Never destroyed: windows and cursors may still be released during static destruction.
Display* ChosenDisplay() {
  static Display* const display = [] {
    Display* made = Row().display().release();
    if (made != nullptr) ForwardCloseSignals(*made);
    return made;
  }();
  return display;
}

void (*sessionEndHandler)() = nullptr;

}  // namespace

void SetSessionEndHandler(void (*handler)()) { sessionEndHandler = handler; }

void EndSession() {
  if (sessionEndHandler != nullptr) sessionEndHandler();
  std::fflush(nullptr);
  _exit(0);
}

void Select(Backend backend) { Chosen() = backend; }

bool OpenDisplay() { return ChosenDisplay() != nullptr; }

Display& TheDisplay() { return *ChosenDisplay(); }

AudioOutput& Audio() {
  static const std::unique_ptr<AudioOutput> output = Row().audio();
  return *output;
}

// Never destroyed: a timer callback that sends while the process exits still finds it.
MidiOutputs& Midi() {
  static MidiOutputs* const outputs = Row().midi().release();
  return *outputs;
}

// Never destroyed: a printer DC may still be deleted during static destruction.
Printers& ThePrinters() {
  static Printers* const printers = Row().printers().release();
  return *printers;
}

}  // namespace host
