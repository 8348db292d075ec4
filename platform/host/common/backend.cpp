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

// The one table of backends: the program's own (the build's ProgramBackend) first and the
// default; after it the rows that AddBackend added (tests: NullBackend.EveryServiceIsTheNullOne,
// and Launcher.InstalledProgramHoldsNoTestBackend for the program's symbols).
std::vector<BackendRow>& Backends() {
  static std::vector<BackendRow> rows = {ProgramBackend()};
  return rows;
}

const char*& ChosenName() {
  static const char* name = std::getenv("QUILLO_HOST");
  return name;
}

const BackendRow& Row() {
  static const BackendRow chosen = [] {
    const char* name = ChosenName();
    for (const BackendRow& row : Backends()) {
      if (name != nullptr && std::strcmp(name, row.name) == 0) return row;
    }
    return Backends().front();
  }();
  return chosen;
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

void AddBackend(const BackendRow& row) { Backends().push_back(row); }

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
