#include "platform/host/null/null_factories.h"

namespace host {
namespace {

class NullAudioOutput : public AudioOutput {
 public:
  void PlayEffect(const void*, std::shared_ptr<const PcmSound>, bool) override {}
  void StopEffect(const void*) override {}
  void AddStream(AudioStream*) override {}
  void RemoveStream(AudioStream*) override {}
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

}  // namespace

std::unique_ptr<AudioOutput> CreateNullAudioOutput() { return std::make_unique<NullAudioOutput>(); }

std::unique_ptr<MidiOutputs> CreateNullMidiOutputs() { return std::make_unique<NullMidiOutputs>(); }

}  // namespace host
