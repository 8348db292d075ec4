#include "platform/host/backend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/host/close_signals.h"
#include "platform/host/factories.h"

namespace host {
namespace {

// The program's backends; the first row is the default.
const BackendRow kBackends[] = {
    {"real", CreateSdlDisplay, CreateSdlAudioOutput, CreateDesktopMidiOutputs, CreateCupsPrinters},
};

// The rows that AddBackend added, after the program's.
std::vector<BackendRow>& AddedBackends() {
  static std::vector<BackendRow> rows;
  return rows;
}

const BackendRow* Named(const char* name) {
  if (name == nullptr) return nullptr;
  for (const BackendRow& row : kBackends) {
    if (std::strcmp(name, row.name) == 0) return &row;
  }
  for (const BackendRow& row : AddedBackends()) {
    if (std::strcmp(name, row.name) == 0) return &row;
  }
  return nullptr;
}

const char*& ChosenName() {
  static const char* name = std::getenv("QUILLO_HOST");
  return name;
}

const BackendRow& Row() {
  static const BackendRow row = [] {
    const BackendRow* named = Named(ChosenName());
    return named != nullptr ? *named : kBackends[0];
  }();
  return row;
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

void AddBackend(const BackendRow& row) { AddedBackends().push_back(row); }

void Select(const char* name) { ChosenName() = name; }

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
