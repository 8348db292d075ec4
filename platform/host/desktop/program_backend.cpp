// The desktop build's own backend, the first row of the table of backends.
#include "platform/host/factories.h"

namespace host {

BackendRow ProgramBackend() {
  return {"real", CreateSdlDisplay, CreateSdlAudioOutput, CreateDesktopMidiOutputs,
          CreateCupsPrinters};
}

}  // namespace host
