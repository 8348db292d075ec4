#include <chrono>
#include <mutex>

#include "platform/host/recording/effect_record.h"
#include "platform/host/recording/event_list.h"
#include "platform/host/recording/midi_record.h"
#include "platform/host/recording/recording_factories.h"

namespace host {
namespace {

class RecordingAudioOutput : public AudioOutput {
 public:
  void PlayEffect(const void* image, std::shared_ptr<const PcmSound>, bool loop) override {
    events.Add({loop ? EffectEventKind::Looped : EffectEventKind::Started, image});
  }
  void StopEffect(const void* image) override { events.Add({EffectEventKind::Stopped, image}); }
  void AddStream(AudioStream*) override {}
  void RemoveStream(AudioStream*) override {}

  EventList<EffectEvent> events;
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

RecordingAudioOutput* AudioRecorder() { return dynamic_cast<RecordingAudioOutput*>(&Audio()); }

RecordingMidiOutputs* MidiRecorder() { return dynamic_cast<RecordingMidiOutputs*>(&Midi()); }

}  // namespace

std::unique_ptr<AudioOutput> CreateRecordingAudioOutput() {
  return std::make_unique<RecordingAudioOutput>();
}

std::unique_ptr<MidiOutputs> CreateRecordingMidiOutputs() {
  return std::make_unique<RecordingMidiOutputs>();
}

std::vector<EffectEvent> RecordedEffects() {
  RecordingAudioOutput* recording = AudioRecorder();
  return recording ? recording->events.Events() : std::vector<EffectEvent>();
}

void ClearRecordedEffects() {
  if (RecordingAudioOutput* recording = AudioRecorder()) recording->events.Clear();
}

void SetRecordedMidiDevices(std::vector<MidiDeviceInfo> devices) {
  if (RecordingMidiOutputs* recording = MidiRecorder()) recording->SetDevices(std::move(devices));
}

std::vector<MidiEvent> RecordedMidi() {
  RecordingMidiOutputs* recording = MidiRecorder();
  return recording ? recording->events.Events() : std::vector<MidiEvent>();
}

void ClearRecordedMidi() {
  if (RecordingMidiOutputs* recording = MidiRecorder()) recording->events.Clear();
}

}  // namespace host
