#include "platform/host/synthesizer.h"

#include <fluidsynth.h>

#include <mutex>
#include <vector>

#include "platform/host/audio_output.h"

namespace host {
namespace {

constexpr char kSoundFont[] = "/usr/share/sounds/sf2/default-GM.sf2";

class Synthesizer : public AudioStream {
 public:
  Synthesizer() {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) return;
    fluid_settings_setnum(settings_, "synth.sample-rate", AudioOutput::kRate);
    // The tune peaks near -15 dBFS, under the sound effects (about -6 dBFS).
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    if (synth_ != nullptr && fluid_synth_sfload(synth_, kSoundFont, 1) == FLUID_FAILED) {
      delete_fluid_synth(synth_);
      synth_ = nullptr;
    }
  }

  bool Ready() const { return synth_ != nullptr; }

  void PortOpened() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (openPorts_++ == 0) Audio().AddStream(this);
  }

  // The last port to close silences every voice at once and leaves the mix.
  void PortClosed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--openPorts_ > 0) return;
    Audio().RemoveStream(this);
    fluid_synth_all_sounds_off(synth_, -1);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2) {
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80:
        fluid_synth_noteoff(synth_, channel, data1);
        break;
      case 0x90:
        fluid_synth_noteon(synth_, channel, data1, data2);
        break;
      case 0xA0:
        fluid_synth_key_pressure(synth_, channel, data1, data2);
        break;
      case 0xB0:
        fluid_synth_cc(synth_, channel, data1, data2);
        break;
      case 0xC0:
        fluid_synth_program_change(synth_, channel, data1);
        break;
      case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, data1);
        break;
      case 0xE0:
        fluid_synth_pitch_bend(synth_, channel, data1 | data2 << 7);
        break;
    }
  }

  void NotesOff() {
    for (int channel = 0; channel < 16; ++channel) fluid_synth_cc(synth_, channel, 64, 0);
    fluid_synth_all_notes_off(synth_, -1);
  }

  void MixInto(float* mix, int frames) override {
    scratch_.resize(2 * static_cast<size_t>(frames));
    fluid_synth_write_float(synth_, frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
    for (size_t i = 0; i < scratch_.size(); ++i) mix[i] += scratch_[i];
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;  // its calls are safe from any thread (synth.threadsafe-api)
  std::mutex mutex_;                // openPorts_
  int openPorts_ = 0;
  std::vector<float> scratch_;  // audio thread only
};

// Never destroyed: a timer callback that sends while the process exits still finds it.
Synthesizer& TheSynthesizer() {
  static Synthesizer* synthesizer = new Synthesizer;
  return *synthesizer;
}

class SynthesizerPort : public MidiPort {
 public:
  explicit SynthesizerPort(Synthesizer& synthesizer) : synthesizer_(synthesizer) {
    synthesizer_.PortOpened();
  }
  ~SynthesizerPort() override { synthesizer_.PortClosed(); }
  void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    synthesizer_.Send(status, data1, data2);
  }
  void Reset() override { synthesizer_.NotesOff(); }

 private:
  Synthesizer& synthesizer_;
};

}  // namespace

std::unique_ptr<MidiPort> OpenSynthesizer() {
  Synthesizer& synthesizer = TheSynthesizer();
  if (!synthesizer.Ready()) return nullptr;
  return std::make_unique<SynthesizerPort>(synthesizer);
}

}  // namespace host
