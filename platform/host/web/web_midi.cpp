// The web backend's MIDI output: one synthesizer, FluidSynth compiled for the browser
// (js-synthesizer) in an AudioWorklet with a General MIDI SoundFont (library.js).
#include <memory>

#include "platform/host/factories.h"
#include "platform/host/web/web_host.h"

namespace host {
namespace {

// Messages go to the synthesizer as they are sent: the timer callbacks that send them already run
// at their due time on the page's one thread.
class WebSynthesizerPort : public MidiPort {
 public:
  void Send(uint8_t status, uint8_t data1, uint8_t data2, int64_t) override {
    quillo_web_midi_send(status, data1, data2);
  }
  void Reset() override { quillo_web_midi_reset(); }
};

class WebMidiOutputs : public MidiOutputs {
 public:
  std::vector<MidiDeviceInfo> Devices() override { return {{kSynthesizerName, true, false}}; }
  std::unique_ptr<MidiPort> Open(size_t index) override {
    if (index != 0) return nullptr;
    return std::make_unique<WebSynthesizerPort>();
  }
};

}  // namespace

std::unique_ptr<MidiOutputs> CreateWebMidiOutputs() { return std::make_unique<WebMidiOutputs>(); }

}  // namespace host
