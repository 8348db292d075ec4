// The web build's own backend, the first row of the table of backends.
#include "platform/host/factories.h"

namespace host {

BackendRow ProgramBackend() {
  return {"web", CreateWebDisplay, CreateWebAudioOutput, CreateWebMidiOutputs, CreateWebPrinters};
}

}  // namespace host
