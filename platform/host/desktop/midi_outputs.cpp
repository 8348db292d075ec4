/*
 * Offers the synthesizer as device 0 and the ALSA ports from 1 on, a numbering that Devices and
 * Open must share.
 */
#include "platform/host/desktop/alsa_ports.h"
#include "platform/host/desktop/synthesizer.h"
#include "platform/host/factories.h"

namespace host {
namespace {

class DesktopMidiOutputs : public MidiOutputs {
 public:
  std::vector<MidiDeviceInfo> Devices() override {
    std::vector<MidiDeviceInfo> devices{{kSynthesizerName, true}};
    for (const AlsaPort& port : ListAlsaPorts()) devices.push_back({port.name, false});
    return devices;
  }

  std::unique_ptr<MidiPort> Open(size_t index) override {
    if (index == 0) return OpenSynthesizer();
    // Listed afresh, so an index holds only while the ports stay the same.
    const std::vector<AlsaPort> ports = ListAlsaPorts();
    // With two ports, index 2 opens ports[1] and 3 gives null.
    if (index > ports.size()) return nullptr;
    return OpenAlsaPort(ports[index - 1]);
  }
};

}  // namespace

std::unique_ptr<MidiOutputs> CreateDesktopMidiOutputs() {
  return std::make_unique<DesktopMidiOutputs>();
}

}  // namespace host
