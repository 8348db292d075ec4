#include "platform/host/display.h"

#include <memory>

#include "platform/host/backend.h"
#include "platform/host/close_signals.h"
#include "platform/host/headless_display.h"
#include "platform/host/sdl_display.h"

namespace host {
namespace {

struct ChosenDisplay {
  Display* display = nullptr;
  RecordingDisplay* recording = nullptr;
};

// Never destroyed: windows and cursors may still be released during static destruction.
ChosenDisplay& Chosen() {
  static ChosenDisplay chosen = [] {
    ChosenDisplay made;
    switch (CurrentBackend()) {
      case Backend::Real:
        made.display = CreateSdlDisplay().release();
        break;
      case Backend::Recording:
        made.recording = CreateRecordingDisplay().release();
        made.display = made.recording;
        break;
      case Backend::Null:
        made.display = CreateNullDisplay().release();
        break;
    }
    if (made.display != nullptr) ForwardCloseSignals(*made.display);
    return made;
  }();
  return chosen;
}

}  // namespace

bool OpenDisplay() { return Chosen().display != nullptr; }

Display& TheDisplay() { return *Chosen().display; }

RecordingDisplay* Recording() { return Chosen().recording; }

}  // namespace host
