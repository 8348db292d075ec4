#include "platform/host/midi_output.h"

#include <chrono>
#include <mutex>

#include "platform/host/alsa_ports.h"
#include "platform/host/backend.h"
#include "platform/host/event_list.h"
#include "platform/host/midi_record.h"
#include "platform/host/synthesizer.h"

namespace host {
namespace {

const char kSynthesizerName[] = "Built-in Synthesizer";

class RealMidiOutputs : public MidiOutputs {
 public:
  std::vector<MidiDeviceInfo> Devices() override {
    std::vector<MidiDeviceInfo> devices{{kSynthesizerName, true}};
    for (const AlsaPort& port : ListAlsaPorts()) devices.push_back({port.name, false});
    return devices;
  }

  std::unique_ptr<MidiPort> Open(size_t index) override {
    if (index == 0) return OpenSynthesizer();
    const std::vector<AlsaPort> ports = ListAlsaPorts();
    if (index > ports.size()) return nullptr;
    return OpenAlsaPort(ports[index - 1]);
  }
};

class SilentPort : public MidiPort {
 public:
  void Send(uint8_t, uint8_t, uint8_t, int64_t) override {}
  void Reset() override {}
};

class NullMidiOutputs : public MidiOutputs {
 public:
  std::vector<MidiDeviceInfo> Devices() override { return {{kSynthesizerName, true}}; }
  std::unique_ptr<MidiPort> Open(size_t index) override {
    return index == 0 ? std::make_unique<SilentPort>() : nullptr;
  }
};

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class RecordingMidiOutputs : public MidiOutputs {
 public:
  std::vector<MidiDeviceInfo> Devices() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return devices_;
  }

  std::unique_ptr<MidiPort> Open(size_t index) override;

  void SetDevices(std::vector<MidiDeviceInfo> devices) {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_ = std::move(devices);
  }

  void Record(MidiEventKind kind, size_t device, uint32_t message, int64_t dueMicros) {
    events.Add({kind, device, message, NowMicros(), dueMicros});
  }

  EventList<MidiEvent> events;

 private:
  std::mutex mutex_;  // devices_
  std::vector<MidiDeviceInfo> devices_{{kSynthesizerName, true}};
};

class RecordingPort : public MidiPort {
 public:
  RecordingPort(RecordingMidiOutputs& outputs, size_t device) : outputs_(outputs), device_(device) {
    outputs_.Record(MidiEventKind::Opened, device_, 0, NowMicros());
  }
  ~RecordingPort() override { outputs_.Record(MidiEventKind::Closed, device_, 0, NowMicros()); }
  void Send(uint8_t status, uint8_t data1, uint8_t data2, int64_t dueMicros) override {
    outputs_.Record(MidiEventKind::Message, device_, status | data1 << 8 | data2 << 16, dueMicros);
  }
  void Reset() override { outputs_.Record(MidiEventKind::Reset, device_, 0, NowMicros()); }

 private:
  RecordingMidiOutputs& outputs_;
  size_t device_;
};

std::unique_ptr<MidiPort> RecordingMidiOutputs::Open(size_t index) {
  if (index >= Devices().size()) return nullptr;
  return std::make_unique<RecordingPort>(*this, index);
}

MidiOutputs* CreateOutputs() {
  switch (CurrentBackend()) {
    case Backend::Real:
      return new RealMidiOutputs;
    case Backend::Recording:
      return new RecordingMidiOutputs;
    case Backend::Null:
      break;
  }
  return new NullMidiOutputs;
}

RecordingMidiOutputs* Recording() { return dynamic_cast<RecordingMidiOutputs*>(&Midi()); }

}  // namespace

// Never destroyed: a timer callback that sends while the process exits still finds it.
MidiOutputs& Midi() {
  static MidiOutputs* outputs = CreateOutputs();
  return *outputs;
}

void SetRecordedMidiDevices(std::vector<MidiDeviceInfo> devices) {
  if (RecordingMidiOutputs* recording = Recording()) recording->SetDevices(std::move(devices));
}

std::vector<MidiEvent> RecordedMidi() {
  RecordingMidiOutputs* recording = Recording();
  return recording ? recording->events.Events() : std::vector<MidiEvent>();
}

void ClearRecordedMidi() {
  if (RecordingMidiOutputs* recording = Recording()) recording->events.Clear();
}

}  // namespace host
