#include "platform/host/desktop/synthesizer.h"

#include <fluidsynth.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/host/audio_output.h"
#include "platform/host/desktop/message_schedule.h"
#include "platform/host/timer_burst.h"

namespace host {
namespace {

constexpr char kSmallSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/default-GM.sf2";

// Beyond a block and the timer's burst, room for the audio and timer threads' scheduling.
constexpr int64_t kSchedulingMarginMicros = 3000;

// Channels 16 to 31 shadow 0 to 15: a program change is made on the shadow at once, on the thread
// that sends it, so that where samples are loaded on demand those of the instrument are loaded
// there and not on the audio thread when the change is applied at its time.
constexpr int kChannels = 16;
constexpr int kPolyphony = 64;
constexpr int kDrumChannel = 9;

// Loading only the samples of the instruments chosen. Before FluidSynth 2.4.4 that plays a click
// of stray data at the end of every sample of a soundfont that lacks 46 samples of silence after
// each (TimGM6mb does): there the soundfont is loaded whole.
bool LoadsSamplesCleanly() {
  int major = 0, minor = 0, micro = 0;
  fluid_version(&major, &minor, &micro);
  return major * 10000 + minor * 100 + micro >= 20404;
}

class Synthesizer : public AudioStream {
 public:
  Synthesizer() {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) return;
    fluid_settings_setnum(settings_, "synth.sample-rate", AudioOutput::kRate);
    fluid_settings_setint(settings_, "synth.midi-channels", 2 * kChannels);
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", LoadsSamplesCleanly());
    // 64 voices, as General MIDI synthesizers have, where FluidSynth's 256 take 2 MB more; the
    // tune peaks at 22 and sounds the same, sample for sample.
    fluid_settings_setint(settings_, "synth.polyphony", kPolyphony);
    // The tune peaks near -15 dBFS, under the sound effects (about -6 dBFS).
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) return;
    if (!LoadSoundFont()) {
      delete_fluid_synth(synth_);
      synth_ = nullptr;
      return;
    }
    fluid_synth_set_channel_type(synth_, kChannels + kDrumChannel, CHANNEL_TYPE_DRUM);
    schedule_ = std::make_unique<MessageSchedule>(AudioOutput::kRate,
                                                  kTimerBurstMicros + kSchedulingMarginMicros,
                                                  fluid_synth_get_internal_bufsize(synth_));
  }

  bool Ready() const { return synth_ != nullptr; }

  void PortOpened() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (openPorts_++ > 0) return;
    schedule_->Restart();
    Audio().AddStream(this);
  }

  // The last port to close silences every voice at once and leaves the mix.
  void PortClosed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--openPorts_ > 0) return;
    Audio().RemoveStream(this);
    schedule_->Clear();
    fluid_synth_all_sounds_off(synth_, -1);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2, int64_t dueMicros) {
    const int channel = status & 0x0F;
    if ((status & 0xF0) == 0xC0) fluid_synth_program_change(synth_, kChannels + channel, data1);
    if ((status & 0xF0) == 0xB0 && (data1 == 0 || data1 == 32)) {  // bank select
      fluid_synth_cc(synth_, kChannels + channel, data1, data2);
    }
    schedule_->Add({dueMicros, status, data1, data2});
  }

  void NotesOff() {
    schedule_->Clear();
    for (int channel = 0; channel < kChannels; ++channel) fluid_synth_cc(synth_, channel, 64, 0);
    fluid_synth_all_notes_off(synth_, -1);
  }

  void MixInto(float* mix, int frames) override {
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    scratch_.resize(2 * static_cast<size_t>(frames));
    float* out = scratch_.data();
    schedule_->Render(
        now, frames, [this](const TimedMessage& message) { Apply(message); },
        [this, &out](int count) {
          fluid_synth_write_float(synth_, count, out, 0, 2, out, 1, 2);
          out += 2 * count;
        });
    for (size_t i = 0; i < scratch_.size(); ++i) mix[i] += scratch_[i];
  }

 private:
  // The file QUILLO_SOUNDFONT names, the small soundfont, the system's default: the first that
  // loads.
  bool LoadSoundFont() {
    const char* asked = std::getenv("QUILLO_SOUNDFONT");
    for (const char* path : {asked, kSmallSoundFont, kDefaultSoundFont}) {
      if (path != nullptr && *path != '\0' && fluid_synth_sfload(synth_, path, 1) != FLUID_FAILED) {
        return true;
      }
    }
    return false;
  }

  void Apply(const TimedMessage& message) {
    const int channel = message.status & 0x0F;
    const int data1 = message.data1, data2 = message.data2;
    switch (message.status & 0xF0) {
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

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;  // its calls are safe from any thread (synth.threadsafe-api)
  std::unique_ptr<MessageSchedule> schedule_;
  std::mutex mutex_;  // openPorts_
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
  void Send(uint8_t status, uint8_t data1, uint8_t data2, int64_t dueMicros) override {
    synthesizer_.Send(status, data1, data2, dueMicros);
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
